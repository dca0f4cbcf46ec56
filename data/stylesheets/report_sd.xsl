<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a softening or dealkalization project: project and messages, feed and
     treated water, filter design and regeneration of every step, costs and the plant drawing.
     Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="feed" select="$p/liquids/liquid[@id = '0']/details/detail"/>
  <xsl:variable name="product" select="$p/liquids/liquid[@id = '20']/details/detail"/>
  <xsl:variable name="ions" select="'na k ca mg nh4 sr ba fe2 mn cl so4 hco3 co3 no3 f sio2 co2'"/>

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

  <!-- A step's title: the resin it holds. -->
  <xsl:template name="step-title">
    <xsl:param name="step"/>
    <xsl:choose>
      <xsl:when test="$step/details/detail[@name = 'type']/@value = 'WAC'">Dealkalization</xsl:when>
      <xsl:otherwise>Softening</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttype>SD</projecttype>
      <projecttitle><msg>Softening / dealkalization</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:for-each select="$p/steps/step"><xsl:call-template name="filter-page"/></xsl:for-each></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1"><xsl:for-each select="$p/steps/step"><xsl:call-template name="regeneration-page"/></xsl:for-each></xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1"><xsl:call-template name="cost-page"/></xsl:if>
      <xsl:if test="$p/plantoverview_xml"><xsl:call-template name="plant-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information, plant figures and the messages of the calculation (always printed). -->
  <xsl:template name="project-page">
    <page/>
    <bookmark label="Softening / dealkalization" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross flow'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Run time'"/><xsl:with-param name="detail" select="$pd[@name = 'lz']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wbrutto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Net throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wnetto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Waste water'"/><xsl:with-param name="detail" select="$pd[@name = 'vol.waste.all']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Residual hardness'"/><xsl:with-param name="detail" select="$pd[@name = 'residual.hardness']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="SD" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="ion-lines">
    <xsl:param name="list"/>
    <xsl:variable name="ion" select="substring-before(concat(normalize-space($list), ' '), ' ')"/>
    <xsl:if test="$ion != ''">
      <xsl:if test="number($feed[@name = concat($ion, '.meql')]/@value) != 0 or number($product[@name = concat($ion, '.meql')]/@value) != 0">
        <cell width="40" height="5" border="B"><xsl:call-template name="ion-symbol"><xsl:with-param name="ion" select="$ion"/></xsl:call-template></cell>
        <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$feed[@name = concat($ion, '.meql')]"/></xsl:call-template>
        <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$feed[@name = concat($ion, '.mgl')]"/></xsl:call-template>
        <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$product[@name = concat($ion, '.meql')]"/></xsl:call-template>
        <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$product[@name = concat($ion, '.mgl')]"/></xsl:call-template>
        <ln height="5"/>
      </xsl:if>
      <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="substring-after(normalize-space($list), ' ')"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="ion-cell">
    <xsl:param name="detail"/>
    <cell width="35" height="5" border="B" align="right">
      <xsl:call-template name="number"><xsl:with-param name="value" select="$detail/@value"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    </cell>
  </xsl:template>

  <xsl:template name="analysis-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Water analysis'"/></xsl:call-template>
    <cell width="40" height="5" border="B"><msg>Ion</msg></cell>
    <cell width="70" height="5" border="B" align="center"><msg>Feed</msg></cell>
    <cell width="70" height="5" border="B" align="center" ln="1"><msg>Treated water</msg></cell>
    <cell width="40" height="5" border="B"> </cell>
    <cell width="35" height="5" border="B" align="right">meq/l</cell>
    <cell width="35" height="5" border="B" align="right">mg/l</cell>
    <cell width="35" height="5" border="B" align="right">meq/l</cell>
    <cell width="35" height="5" border="B" align="right" ln="1">mg/l</cell>
    <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="$ions"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Feed water properties'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Temperature'"/><xsl:with-param name="detail" select="$feed[@name = 'temp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'pH'"/><xsl:with-param name="detail" select="$feed[@name = 'ph']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Total dissolved solids'"/><xsl:with-param name="detail" select="$feed[@name = 'tds']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Treated water properties'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'pH'"/><xsl:with-param name="detail" select="$product[@name = 'ph']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Conductivity'"/><xsl:with-param name="detail" select="$product[@name = 'cond']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Total dissolved solids'"/><xsl:with-param name="detail" select="$product[@name = 'tds']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>

  <!-- A process by the name the arrangement page gives it (catalogue "processes"); an id the
       catalogue does not hold prints as it is. -->
  <xsl:template name="process-name">
    <xsl:param name="id"/>
    <xsl:choose>
      <xsl:when test="$id = 'GS'"><msg>Co-current regeneration</msg></xsl:when>
      <xsl:when test="$id = 'UC'"><msg>Counter-current regeneration, compacted bed</msg></xsl:when>
      <xsl:when test="$id = 'GG'"><msg>Co-current regeneration (weak acid)</msg></xsl:when>
      <xsl:otherwise><xsl:value-of select="$id"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One step: its resin in its filter. -->
  <xsl:template name="filter-page">
    <xsl:variable name="sd" select="details/detail"/>
    <xsl:variable name="filter" select="$p/filters/filter[@id = current()/filters/filter[1]/@refid]"/>
    <xsl:variable name="fd" select="$filter/details/detail"/>
    <xsl:variable name="cd" select="$filter/compartments/compartment[1]/details/detail"/>
    <xsl:variable name="kd" select="$filter/compartments/compartment[1]/components/component[@id = current()/components/component[1]/@id]/details/detail"/>
    <xsl:variable name="title"><xsl:call-template name="step-title"><xsl:with-param name="step" select="."/></xsl:call-template></xsl:variable>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="concat('Filter design', ': ', $title)"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Resin'"/><xsl:with-param name="text" select="$kd[@name = 'resin.name']/@value"/></xsl:call-template>
    <cell width="80" height="5" border="B"><msg>Process</msg></cell>
    <cell width="120" height="5" border="B" ln="1"><xsl:call-template name="process-name"><xsl:with-param name="id" select="$sd[@name = 'process']/@value"/></xsl:call-template></cell>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Resin volume'"/><xsl:with-param name="detail" select="$kd[@name = 'vol']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity'"/><xsl:with-param name="detail" select="$kd[@name = 'nk']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter diameter'"/><xsl:with-param name="detail" select="$fd[@name = 'd']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter velocity'"/><xsl:with-param name="detail" select="$fd[@name = 'v']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cylindrical height'"/><xsl:with-param name="detail" select="$fd[@name = 'h.cyl']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth, minimum'"/><xsl:with-param name="detail" select="$kd[@name = 'sh.min']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth, maximum'"/><xsl:with-param name="detail" select="$kd[@name = 'sh.max']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Inert layer'"/><xsl:with-param name="detail" select="$cd[@name = 'sh.inert']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Freeboard height'"/><xsl:with-param name="detail" select="$cd[@name = 'h.fb']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Specific flow rate'"/><xsl:with-param name="detail" select="$kd[@name = 'svb']"/><xsl:with-param name="prec" select="1"/><xsl:with-param name="unit" select="'BV/h'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Total pressure loss'"/><xsl:with-param name="detail" select="$fd[@name = 'dpmax']"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
  </xsl:template>

  <!-- The regeneration of one step: regenerant and the phases. -->
  <xsl:template name="regeneration-page">
    <xsl:variable name="sd" select="details/detail"/>
    <xsl:variable name="gd" select="components/component[1]/details/detail"/>
    <xsl:variable name="title"><xsl:call-template name="step-title"><xsl:with-param name="step" select="."/></xsl:call-template></xsl:variable>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="concat('Regeneration', ': ', $title)"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Regenerant'"/><xsl:with-param name="text" select="$sd[@name = 'rm']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration level'"/><xsl:with-param name="detail" select="$sd[@name = 'rmb']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regenerant per regeneration'"/><xsl:with-param name="detail" select="$sd[@name = 'rb.ges']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration ratio'"/><xsl:with-param name="detail" select="$sd[@name = 'rb.th']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Hardness leakage'"/><xsl:with-param name="detail" select="$sd[@name = 'th.leakage']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Regeneration steps'"/></xsl:call-template>
    <cell width="50" height="5" border="B"> </cell>
    <cell width="30" height="5" border="B" align="right"><msg>Velocity</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Flow</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Time</msg></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><msg>Volume</msg></cell>
    <!-- The units of the columns in the printout's unit system, as the injection stores them. -->
    <cell width="50" height="5" border="B"> </cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$gd[@name = 'v.in1']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$gd[@name = 'q.in1']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$gd[@name = 't.in1']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$gd[@name = 'vol.in1']/@unit"/></xsl:call-template></cell>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Backwash'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'bw'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Compaction'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'comp'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Injection 1'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'in1'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Injection 2'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'in2'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Displacement'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'ww'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Fast rinse'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'fast'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration time'"/><xsl:with-param name="detail" select="$sd[@name = 't.serv']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="phase">
    <xsl:param name="label"/>
    <xsl:param name="d"/>
    <xsl:param name="key"/>
    <xsl:if test="number($d[@name = concat('vol.', $key)]/@value) &gt; 0">
      <cell width="50" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$d[@name = concat('v.', $key)]"/></xsl:call-template>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$d[@name = concat('q.', $key)]"/></xsl:call-template>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$d[@name = concat('t.', $key)]"/></xsl:call-template>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$d[@name = concat('vol.', $key)]"/></xsl:call-template>
      <ln height="5"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="phase-cell">
    <xsl:param name="detail"/>
    <cell width="30" height="5" border="B" align="right">
      <xsl:call-template name="value"><xsl:with-param name="value" select="$detail/@value"/><xsl:with-param name="unit" select="$detail/@unit"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    </cell>
  </xsl:template>

  <xsl:template name="cost-page">
    <xsl:variable name="c" select="$pd[@class = 'cost']"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cost'"/></xsl:call-template>
    <xsl:call-template name="cost-rows"><xsl:with-param name="c" select="$c"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="plant-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Plant overview'"/></xsl:call-template>
    <setxy x="10" y="45"/>
    <xsl:apply-templates select="$p/plantoverview_xml[1]"/>
  </xsl:template>
</xsl:stylesheet>
