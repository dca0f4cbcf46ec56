<?xml version="1.0" encoding="UTF-8"?>
<!-- Rating report of an installed demineralization line: the demineralization report (project
     and messages, water analysis, arrangement with the rated plant values, the filters with their
     installed resins, regeneration, waste water, costs, drawings) and, on the cost page, the
     performance of the line in service against its rating. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_ve.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:template name="cost-extra">
    <xsl:variable name="c" select="$pd[@class = 'cost']"/>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Performance check'"/></xsl:call-template>
    <xsl:call-template name="performance-row">
      <xsl:with-param name="label" select="'Running time'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.runtime']"/>
    </xsl:call-template>
    <xsl:call-template name="performance-row">
      <xsl:with-param name="label" select="'Net capacity'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.netcap']"/>
    </xsl:call-template>
    <xsl:call-template name="performance-row">
      <xsl:with-param name="label" select="'Total performance'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.total']"/>
    </xsl:call-template>
    <xsl:call-template name="performance-row">
      <xsl:with-param name="label" select="'Net capacity decrease'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.netcap.decr']"/>
    </xsl:call-template>
    <!-- Both costs are money per m3 of water, as the page shows them. -->
    <xsl:variable name="currency">
      <xsl:choose>
        <xsl:when test="string-length($c[@name = 'currency']/@value) &gt; 0"><xsl:value-of select="$c[@name = 'currency']/@value"/></xsl:when>
        <xsl:otherwise>EUR</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:call-template name="cost-per-volume-row">
      <xsl:with-param name="label" select="'Effective operating water cost'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.eff.costop']"/>
      <xsl:with-param name="prec" select="3"/>
      <xsl:with-param name="unit" select="concat($currency, '/m3')"/>
    </xsl:call-template>
    <xsl:call-template name="cost-per-volume-row">
      <xsl:with-param name="label" select="'Operating cost increase'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.costop.incr']"/>
      <xsl:with-param name="prec" select="2"/>
      <xsl:with-param name="unit" select="concat($currency, '/m3')"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="cost-per-volume-row">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:param name="prec"/>
    <xsl:param name="unit"/>
    <xsl:if test="$detail">
      <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
      <cell width="35" height="5" border="B" align="right">
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="number($detail/@value)"/>
          <xsl:with-param name="prec" select="$prec"/>
        </xsl:call-template>
      </cell>
      <cell width="25" height="5" border="B" ln="1"><xsl:text> </xsl:text><xsl:value-of select="$unit"/></cell>
    </xsl:if>
  </xsl:template>

  <xsl:template name="performance-row">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:param name="prec" select="2"/>
    <xsl:if test="$detail">
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="$label"/>
        <xsl:with-param name="detail" select="$detail"/>
        <xsl:with-param name="prec" select="$prec"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
