<?xml version="1.0" encoding="UTF-8"?>
<!-- The general report of a combined water project: the first pages of every
     printout. Input: root "zuvuvuz" holding the general "details". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:param name="unitsystem" select="'iso'"/>
  <xsl:param name="decsep" select="'point'"/>
  <xsl:param name="pagelist" select="-1"/>

  <xsl:variable name="details" select="/zuvuvuz/details/detail"/>

  <xsl:template name="value">
    <xsl:param name="name"/>
    <xsl:value-of select="$details[@name = $name]/@value"/>
  </xsl:template>

  <xsl:template name="number">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="$decsep = 'comma'"><xsl:value-of select="translate($text, '.', ',')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttitle>General specification</projecttitle>
      <page/>
      <bookmark label="General specification" level="0" position="30"/>
      <setxy x="10" y="32"/>
      <cell width="0" height="8" ln="1" align="left">General specification</cell>
      <companylogo x="240" y="32"/>
      <ln height="2"/>
      <xsl:for-each select="$details[@class = 'project']">
        <xsl:sort select="@name"/>
        <xsl:if test="string-length(@value) &gt; 0">
          <cell width="70" height="6" border="B"><xsl:value-of select="@name"/></cell>
          <cell width="120" height="6" border="B" ln="1">
            <xsl:choose>
              <xsl:when test="@type = 'double'">
                <xsl:call-template name="number"><xsl:with-param name="text" select="@value"/></xsl:call-template>
              </xsl:when>
              <xsl:otherwise><xsl:value-of select="@value"/></xsl:otherwise>
            </xsl:choose>
            <xsl:if test="string-length(@unit) &gt; 0"><xsl:text> </xsl:text><xsl:value-of select="@unit"/></xsl:if>
          </cell>
        </xsl:if>
      </xsl:for-each>
      <ln height="4"/>
      <cell width="70" height="6">Unit system</cell>
      <cell width="120" height="6" ln="1"><xsl:value-of select="$unitsystem"/></cell>
    </report>
  </xsl:template>
</xsl:stylesheet>
