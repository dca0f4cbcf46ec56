<?xml version="1.0" encoding="UTF-8"?>
<!-- The general page of every printout of a combined water project: what the project is,
     for whom and by whom, and the units of the printout. Input: root "zuvuvuz" holding the
     general "details". Only fields the user filled in are printed. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:param name="unitsystem" select="'iso'"/>
  <xsl:param name="decsep" select="'point'"/>
  <xsl:param name="pagelist" select="-1"/>

  <xsl:variable name="details" select="/zuvuvuz/details/detail"/>

  <xsl:template name="field">
    <xsl:param name="label"/>
    <xsl:param name="name"/>
    <xsl:variable name="value" select="$details[@class = 'project' and @name = $name]/@value"/>
    <!-- A text longer than its column (a long title or remark) wraps inside the column; the
         row's rule runs below its last line. -->
    <xsl:if test="string-length(normalize-space($value)) &gt; 0">
      <cell width="70" height="6"><msg><xsl:value-of select="$label"/></msg></cell>
      <xmlcell width="190" height="6">
        <xsl:choose>
          <xsl:when test="$decsep = 'comma' and $details[@class = 'project' and @name = $name]/@type = 'double'">
            <xsl:value-of select="translate($value, '.', ',')"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$value"/></xsl:otherwise>
        </xsl:choose>
      </xmlcell>
      <ln height="6"/>
      <cell width="260" height="0" border="T" ln="1"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="contact">
    <xsl:param name="heading"/>
    <xsl:param name="prefix"/>
    <xsl:if test="$details[@class = 'project' and starts-with(@name, $prefix) and string-length(normalize-space(@value)) &gt; 0]">
      <ln height="4"/>
      <cell width="0" height="7" ln="1"><msg><xsl:value-of select="$heading"/></msg></cell>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Name'"/><xsl:with-param name="name" select="concat($prefix, 'name')"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Location'"/><xsl:with-param name="name" select="concat($prefix, 'location')"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Contact person'"/><xsl:with-param name="name" select="concat($prefix, 'agent')"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'E-mail'"/><xsl:with-param name="name" select="concat($prefix, 'mail')"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Phone'"/><xsl:with-param name="name" select="concat($prefix, 'phone')"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Fax'"/><xsl:with-param name="name" select="concat($prefix, 'fax')"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttitle><msg>General specification</msg></projecttitle>
      <page/>
      <bookmark label="General specification" level="0" position="30"/>
      <setxy x="10" y="32"/>
      <cell width="0" height="8" ln="1"><msg>General specification</msg></cell>
      <companylogo x="240" y="32"/>
      <ln height="2"/>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Project number'"/><xsl:with-param name="name" select="'prj.no'"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Project title'"/><xsl:with-param name="name" select="'prj.title'"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Subtitle'"/><xsl:with-param name="name" select="'prj.subtitle'"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Project date'"/><xsl:with-param name="name" select="'prj.date'"/></xsl:call-template>
      <xsl:call-template name="field"><xsl:with-param name="label" select="'Remarks'"/><xsl:with-param name="name" select="'prj.comment'"/></xsl:call-template>
      <xsl:call-template name="contact"><xsl:with-param name="heading" select="'Customer'"/><xsl:with-param name="prefix" select="'cc.'"/></xsl:call-template>
      <xsl:call-template name="contact"><xsl:with-param name="heading" select="'Designer'"/><xsl:with-param name="prefix" select="'ac.'"/></xsl:call-template>
      <ln height="4"/>
      <cell width="70" height="6"><msg>Units of the printout</msg></cell>
      <cell width="190" height="6" ln="1">
        <msg>
          <xsl:choose>
            <xsl:when test="$unitsystem = 'us'">U.S. American</xsl:when>
            <xsl:when test="$unitsystem = 'user'">User defined</xsl:when>
            <xsl:otherwise>International</xsl:otherwise>
          </xsl:choose>
        </msg>
      </cell>
    </report>
  </xsl:template>
</xsl:stylesheet>
