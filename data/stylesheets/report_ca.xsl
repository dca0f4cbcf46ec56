<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a chlor-alkali brine purification project: project and messages, the brine
     analysis with its fluid properties, the chelating-resin filter design with capacities and
     cycles, and the regeneration with its chemicals and sequence. Input: root "zuvuvuz"
     holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="brine" select="$p/liquids/liquid[@id = '1']/details/detail"/>
  <xsl:variable name="ions" select="'na ca mg sr ba cl so4'"/>
  <xsl:variable name="step" select="$p/steps/step[1]"/>
  <xsl:variable name="sd" select="$step/details/detail"/>
  <xsl:variable name="gd" select="$step/components/component[1]/details/detail"/>
  <!-- The step's filter: its own, or the project's filter it refers to. -->
  <xsl:variable name="filter" select="$p/filters/filter[@id = $step/filters/filter[1]/@refid] | $step/filters/filter[1][not(@refid)]"/>
  <xsl:variable name="fd" select="$filter/details/detail"/>
  <xsl:variable name="cd" select="$filter/compartments/compartment[1]/details/detail"/>
  <xsl:variable name="kd" select="$filter/compartments/compartment[1]/components/component[1]/details/detail"/>

  <xsl:template name="page-chosen">
    <xsl:param name="bit"/>
    <xsl:choose>
      <xsl:when test="$bit &gt; $lastpage">0</xsl:when>
      <xsl:otherwise><xsl:call-template name="chosen"><xsl:with-param name="bit" select="$bit"/></xsl:call-template></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="heading">
    <xsl:param name="text"/>
    <bookmark label="{$text}" level="1" position="30"/>
    <setxy x="10" y="32"/>
    <cell width="0" height="8" ln="1"><msg><xsl:value-of select="$text"/></msg></cell>
    <ln height="2"/>
  </xsl:template>

  <xsl:template name="subheading">
    <xsl:param name="text"/>
    <ln height="3"/>
    <cell width="0" height="6" ln="1"><msg><xsl:value-of select="$text"/></msg></cell>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttype>CA</projecttype>
      <projecttitle><msg>Chlor-alkali brine purification</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:call-template name="filter-page"/></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1"><xsl:call-template name="regeneration-page"/></xsl:if>
      <xsl:if test="$p/plantoverview_xml/*"><xsl:call-template name="plant-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information, the cycle and the messages of the calculation (always printed). -->
  <xsl:template name="project-page">
    <page/>
    <bookmark label="Chlor-alkali brine purification" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross flow'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Specific flow'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto.bv']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <!-- The governing cycle first: the shortest of the ion groups the brine holds. -->
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Governing cycle time'"/><xsl:with-param name="detail" select="$pd[@name = 'lz']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Governing ion group'"/><xsl:with-param name="detail" select="$pd[@name = 'lz.governing']"/></xsl:call-template>
    <!-- Strontium and barium have cycles of their own only where the brine holds them. -->
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cycle time Ca+Mg'"/><xsl:with-param name="detail" select="$pd[@name = 'lz.ca.mg']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:if test="number($brine[@name = 'sr.meql']/@value) &gt; 0"><xsl:call-template name="row"><xsl:with-param name="label" select="'Cycle time Sr'"/><xsl:with-param name="detail" select="$pd[@name = 'lz.sr']"/><xsl:with-param name="prec" select="1"/></xsl:call-template></xsl:if>
    <xsl:if test="number($brine[@name = 'ba.meql']/@value) &gt; 0"><xsl:call-template name="row"><xsl:with-param name="label" select="'Cycle time Ba'"/><xsl:with-param name="detail" select="$pd[@name = 'lz.ba']"/><xsl:with-param name="prec" select="1"/></xsl:call-template></xsl:if>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Throughput Ca+Mg'"/><xsl:with-param name="detail" select="$pd[@name = 'wbrutto.ca.mg']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="CA" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="ion-lines">
    <xsl:param name="list"/>
    <xsl:variable name="ion" select="substring-before(concat(normalize-space($list), ' '), ' ')"/>
    <xsl:if test="$ion != ''">
      <xsl:if test="number($brine[@name = concat($ion, '.mgl')]/@value) != 0">
        <cell width="40" height="5" border="B"><xsl:call-template name="ion-symbol"><xsl:with-param name="ion" select="$ion"/></xsl:call-template></cell>
        <cell width="35" height="5" border="B" align="right">
          <xsl:call-template name="number"><xsl:with-param name="value" select="$brine[@name = concat($ion, '.mgl')]/@value"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
        </cell>
        <cell width="35" height="5" border="B" align="right">
          <xsl:call-template name="number"><xsl:with-param name="value" select="$brine[@name = concat($ion, '.meql')]/@value"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
        </cell>
        <ln height="5"/>
      </xsl:if>
      <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="substring-after(normalize-space($list), ' ')"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="analysis-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Brine analysis'"/></xsl:call-template>
    <cell width="40" height="5" border="B"><msg>Ion</msg></cell>
    <cell width="35" height="5" border="B" align="right">mg/l</cell>
    <cell width="35" height="5" border="B" align="right" ln="1">meq/l</cell>
    <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="$ions"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Brine properties'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Temperature'"/><xsl:with-param name="detail" select="$brine[@name = 'temp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'pH'"/><xsl:with-param name="detail" select="$brine[@name = 'ph']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Density'"/><xsl:with-param name="detail" select="$brine[@name = 'density']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Viscosity'"/><xsl:with-param name="detail" select="$brine[@name = 'viscosity']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
  </xsl:template>

  <!-- The chelating resin in its filter. -->
  <xsl:template name="filter-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Filter design'"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Resin'"/><xsl:with-param name="text" select="$kd[@name = 'resin.name']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Resin volume'"/><xsl:with-param name="detail" select="$kd[@name = 'vol']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity Ca+Mg'"/><xsl:with-param name="detail" select="$kd[@name = 'nk.ca.mg']"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    <xsl:if test="number($brine[@name = 'sr.meql']/@value) &gt; 0"><xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity Sr'"/><xsl:with-param name="detail" select="$kd[@name = 'nk.sr']"/><xsl:with-param name="prec" select="2"/></xsl:call-template></xsl:if>
    <xsl:if test="number($brine[@name = 'ba.meql']/@value) &gt; 0"><xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity Ba'"/><xsl:with-param name="detail" select="$kd[@name = 'nk.ba']"/><xsl:with-param name="prec" select="2"/></xsl:call-template></xsl:if>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter diameter'"/><xsl:with-param name="detail" select="$fd[@name = 'd']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter area'"/><xsl:with-param name="detail" select="$fd[@name = 'fa']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter velocity'"/><xsl:with-param name="detail" select="$fd[@name = 'v']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth'"/><xsl:with-param name="detail" select="$cd[@name = 'sh.max.total']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Freeboard height'"/><xsl:with-param name="detail" select="$cd[@name = 'h.fb']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cylindrical height'"/><xsl:with-param name="detail" select="$fd[@name = 'h.cyl']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Pressure drop'"/><xsl:with-param name="detail" select="$fd[@name = 'dp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>

  <!-- Regenerant, conditioning chemical and the regeneration sequence. -->
  <xsl:template name="regeneration-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Regeneration'"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Regenerant'"/><xsl:with-param name="text" select="$gd[@name = 'rm']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration level'"/><xsl:with-param name="detail" select="$gd[@name = 'rmb']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regenerant per regeneration'"/><xsl:with-param name="detail" select="$gd[@name = 'rb.ges']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Applied solution'"/><xsl:with-param name="detail" select="$gd[@name = 'vol.a1']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Conditioning chemical'"/><xsl:with-param name="text" select="$gd[@name = 'cond.chemical']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Conditioning chemical per regeneration'"/><xsl:with-param name="detail" select="$gd[@name = 'cond.rb.ges']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Applied solution'"/><xsl:with-param name="detail" select="$gd[@name = 'cond.vol.a1']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Regeneration sequence'"/></xsl:call-template>
    <cell width="60" height="5" border="B"> </cell>
    <cell width="30" height="5" border="B" align="right"><msg>Velocity</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Flow</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Time</msg></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><msg>Volume</msg></cell>
    <!-- The units of the columns, in the printout's unit system, as the first step stores them. -->
    <xsl:variable name="first" select="$p/regseqsteps/regseqstep[1]/details/detail"/>
    <cell width="60" height="5" border="B"> </cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$first[@name = 'v']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$first[@name = 'q']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$first[@name = 't.minutes']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$first[@name = 'vol']/@unit"/></xsl:call-template></cell>
    <xsl:for-each select="$p/regseqsteps/regseqstep">
      <xsl:variable name="r" select="details/detail"/>
      <xsl:if test="not($r[@name = 'active']/@value = 'false')">
        <cell width="60" height="5" border="B"><msg><xsl:call-template name="step-name"><xsl:with-param name="type" select="$r[@name = 'type']/@value"/></xsl:call-template></msg></cell>
        <xsl:call-template name="seq-cell"><xsl:with-param name="detail" select="$r[@name = 'v']"/></xsl:call-template>
        <xsl:call-template name="seq-cell"><xsl:with-param name="detail" select="$r[@name = 'q']"/></xsl:call-template>
        <xsl:call-template name="seq-cell"><xsl:with-param name="detail" select="$r[@name = 't.minutes']"/></xsl:call-template>
        <xsl:call-template name="seq-cell"><xsl:with-param name="detail" select="$r[@name = 'vol']"/></xsl:call-template>
        <ln height="5"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="step-name">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'REGSEQ_BRINEDISP'">Brine displacement</xsl:when>
      <xsl:when test="$type = 'REGSEQ_BW'">Backwash</xsl:when>
      <xsl:when test="$type = 'REGSEQ_REGEN'">Regeneration</xsl:when>
      <xsl:when test="$type = 'REGSEQ_REGEN_2'">Regeneration, second part</xsl:when>
      <xsl:when test="$type = 'RESEQ_WASH'">Rinse</xsl:when>
      <xsl:when test="$type = 'REGSEQ_COND'">Conditioning</xsl:when>
      <xsl:when test="$type = 'REGSEQ_COND_2'">Conditioning, second part</xsl:when>
      <xsl:when test="$type = 'REGSEQ_BRINEINJ'">Brine injection</xsl:when>
      <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="seq-cell">
    <xsl:param name="detail"/>
    <cell width="30" height="5" border="B" align="right">
      <xsl:call-template name="value"><xsl:with-param name="value" select="$detail/@value"/><xsl:with-param name="unit" select="$detail/@unit"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    </cell>
  </xsl:template>

  <xsl:template name="plant-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Plant overview'"/></xsl:call-template>
    <setxy x="10" y="45"/>
    <xsl:apply-templates select="$p/plantoverview_xml[1]"/>
  </xsl:template>
</xsl:stylesheet>
