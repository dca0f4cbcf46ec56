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
    <!-- Both costs are money per volume of water, as the page shows them: in the project's
         currency, per the printout's unit of water. -->
    <xsl:call-template name="performance-row">
      <xsl:with-param name="label" select="'Effective operating water cost'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.eff.costop']"/>
      <xsl:with-param name="prec" select="3"/>
    </xsl:call-template>
    <xsl:call-template name="performance-row">
      <xsl:with-param name="label" select="'Operating cost increase'"/>
      <xsl:with-param name="detail" select="$c[@name = 'perf.costop.incr']"/>
      <xsl:with-param name="prec" select="2"/>
    </xsl:call-template>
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
