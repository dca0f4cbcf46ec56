<?xml version="1.0" encoding="UTF-8"?>
<!-- Report of one module project: a page with the project's own details and the
     details of each of its data groups. Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:param name="unitsystem" select="'iso'"/>
  <xsl:param name="decsep" select="'point'"/>
  <xsl:param name="pagelist" select="-1"/>

  <xsl:template name="number">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="$decsep = 'comma'"><xsl:value-of select="translate($text, '.', ',')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="detail">
    <xsl:if test="string-length(@value) &gt; 0">
      <cell width="70" height="5" border="B"><xsl:value-of select="concat(@class, '/', @name)"/></cell>
      <cell width="120" height="5" border="B" ln="1">
        <xsl:choose>
          <xsl:when test="@type = 'double'">
            <xsl:call-template name="number"><xsl:with-param name="text" select="@value"/></xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="@value"/></xsl:otherwise>
        </xsl:choose>
        <xsl:if test="string-length(@unit) &gt; 0"><xsl:text> </xsl:text><xsl:value-of select="@unit"/></xsl:if>
      </cell>
    </xsl:if>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <xsl:for-each select="/zuvuvuz/project">
        <projecttitle><xsl:value-of select="details/detail[@name = 'prj.title']/@value"/></projecttitle>
        <page/>
        <bookmark label="Project" level="0" position="30"/>
        <setxy x="10" y="32"/>
        <cell width="0" height="8" ln="1">Project data</cell>
        <xsl:apply-templates select="details/detail"/>
        <xsl:for-each select="*[not(self::details)]//details">
          <ln height="3"/>
          <cell width="0" height="6" ln="1"><xsl:value-of select="concat(name(..), ' ', ../@id)"/></cell>
          <xsl:apply-templates select="detail"/>
        </xsl:for-each>
      </xsl:for-each>
    </report>
  </xsl:template>
</xsl:stylesheet>
