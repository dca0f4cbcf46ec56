<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a mixed-bed project: project and messages, feed water, the filter with its
     two resins (or the one charge of a ready-to-use unit, or the run times of a checked bed), the
     regeneration of both resins, costs and the plant drawing.
     Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>
  <!-- Whether the design prices one regeneration cycle (the polisher's report, importing this one, does not). -->
  <xsl:variable name="cycle-cost" select="true()"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="kind" select="$pd[@name = 'type']/@value"/>
  <xsl:variable name="feed" select="$p/liquids/liquid[@id = '0']/details/detail"/>
  <xsl:variable name="ions" select="'na k ca mg nh4 cl so4 hco3 co3 no3 sio2 co2'"/>
  <xsl:variable name="step" select="$p/steps/step[1]"/>
  <xsl:variable name="sd" select="$step/details/detail"/>
  <!-- The step holds its filter, or refers to one of the project's filters. -->
  <xsl:variable name="filter" select="$p/filters/filter[@id = $step/filters/filter[1]/@refid] | $step/filters/filter[1][not(@refid)]"/>
  <xsl:variable name="fd" select="$filter/details/detail"/>
  <xsl:variable name="cd" select="$filter/compartments/compartment[1]/details/detail"/>
  <xsl:variable name="resins" select="$filter/compartments/compartment[1]/components/component"/>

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
      <projecttype>MB</projecttype>
      <projecttitle><msg>Mixed bed</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:call-template name="filter-page"/></xsl:if>
      <!-- A ready-to-use unit is regenerated elsewhere and has no operating cost here. -->
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1 and $kind != 'RTUMB'"><xsl:call-template name="regeneration-page"/></xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1 and $kind != 'RTUMB'"><xsl:call-template name="cost-page"/></xsl:if>
      <xsl:if test="$p/plantoverview_xml"><xsl:call-template name="plant-page"/></xsl:if>
    </report>
  </xsl:template>

  <xsl:template name="kind-text">
    <xsl:choose>
      <xsl:when test="$kind = 'MBCHECK'">Check of an existing mixed bed</xsl:when>
      <xsl:when test="$kind = 'RTUMB'">Ready to use mixed bed</xsl:when>
      <xsl:otherwise>Mixed bed design</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Project information, plant figures, end points and the messages (always printed). -->
  <xsl:template name="project-page">
    <xsl:variable name="kindtext"><xsl:call-template name="kind-text"/></xsl:variable>
    <page/>
    <bookmark label="Mixed bed" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <cell width="80" height="5" border="B"><msg>Design kind</msg></cell>
    <cell width="120" height="5" border="B" ln="1"><msg><xsl:value-of select="$kindtext"/></msg></cell>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross flow'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Run time'"/><xsl:with-param name="detail" select="$pd[@name = 'lz']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wbrutto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Net throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wnetto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:if test="$kind != 'RTUMB'">
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Waste water'"/><xsl:with-param name="detail" select="$pd[@name = 'vol.waste.all']"/></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Treated water end point'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Conductivity'"/><xsl:with-param name="detail" select="$sd[@name = 'wqlf']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Resistivity'"/><xsl:with-param name="detail" select="$sd[@name = 'wqws']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="silica-row"><xsl:with-param name="label" select="'Silica'"/><xsl:with-param name="detail" select="$sd[@name = 'wqsio2']"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="MB" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="ion-lines">
    <xsl:param name="list"/>
    <xsl:variable name="ion" select="substring-before(concat(normalize-space($list), ' '), ' ')"/>
    <xsl:if test="$ion != ''">
      <xsl:if test="number($feed[@name = concat($ion, '.meql')]/@value) != 0">
        <cell width="40" height="5" border="B"><xsl:call-template name="ion-symbol"><xsl:with-param name="ion" select="$ion"/></xsl:call-template></cell>
        <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$feed[@name = concat($ion, '.meql')]"/></xsl:call-template>
        <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$feed[@name = concat($ion, '.mgl')]"/></xsl:call-template>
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
    <cell width="70" height="5" border="B" align="center" ln="1"><msg>Feed</msg></cell>
    <cell width="40" height="5" border="B"> </cell>
    <cell width="35" height="5" border="B" align="right">meq/l</cell>
    <cell width="35" height="5" border="B" align="right" ln="1">mg/l</cell>
    <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="$ions"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Feed water properties'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Temperature'"/><xsl:with-param name="detail" select="$feed[@name = 'temp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Conductivity'"/><xsl:with-param name="detail" select="$feed[@name = 'cond']"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Total organic carbon'"/><xsl:with-param name="detail" select="$feed[@name = 'toc']"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
  </xsl:template>

  <!-- One resin of the bed. -->
  <xsl:template name="resin-rows">
    <xsl:param name="title"/>
    <xsl:param name="kd"/>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="$title"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Resin'"/><xsl:with-param name="text" select="$kd[@name = 'resin.name']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Ion load'"/><xsl:with-param name="detail" select="$kd[@name = 'ia']"/><xsl:with-param name="prec" select="4"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Resin volume'"/><xsl:with-param name="detail" select="$kd[@name = 'vol']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity'"/><xsl:with-param name="detail" select="$kd[@name = 'nk']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:if test="$kind = 'MBCHECK'">
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Run time of the resin'"/><xsl:with-param name="detail" select="$kd[@name = 'lz']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth, minimum'"/><xsl:with-param name="detail" select="$kd[@name = 'sh.min']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth, maximum'"/><xsl:with-param name="detail" select="$kd[@name = 'sh.max']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Pressure drop'"/><xsl:with-param name="detail" select="$kd[@name = 'dp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="filter-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Filter design'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter diameter'"/><xsl:with-param name="detail" select="$fd[@name = 'd']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter velocity'"/><xsl:with-param name="detail" select="$fd[@name = 'v']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cylindrical height'"/><xsl:with-param name="detail" select="$cd[@name = 'h.cyl']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:if test="$kind != 'RTUMB'">
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Freeboard height'"/><xsl:with-param name="detail" select="$cd[@name = 'h.fb']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Specific flow rate'"/><xsl:with-param name="detail" select="$cd[@name = 'svb']"/><xsl:with-param name="prec" select="1"/><xsl:with-param name="unit" select="'BV/h'"/></xsl:call-template>
    <xsl:choose>
      <xsl:when test="$kind = 'RTUMB'">
        <xsl:call-template name="resin-rows"><xsl:with-param name="title" select="'Resin charge'"/><xsl:with-param name="kd" select="$resins[@id = '1']/details/detail"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="resin-rows"><xsl:with-param name="title" select="'Cation exchange resin'"/><xsl:with-param name="kd" select="$resins[@id = '1']/details/detail"/></xsl:call-template>
        <xsl:call-template name="resin-rows"><xsl:with-param name="title" select="'Anion exchange resin'"/><xsl:with-param name="kd" select="$resins[@id = '2']/details/detail"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The regeneration of both resins and the programme of the step. -->
  <xsl:template name="regenerant-rows">
    <xsl:param name="title"/>
    <xsl:param name="gd"/>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="$title"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Regenerant'"/><xsl:with-param name="text" select="$gd[@name = 'rm']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration level'"/><xsl:with-param name="detail" select="$gd[@name = 'rmb']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <!-- As 100 % chemical, as the sequence page names its amounts: the mass unit of the printout's
         unit system with "100%" after it, the figure converted into that unit. -->
    <cell width="80" height="5" border="B"><msg>Regenerant per regeneration</msg></cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:call-template name="value">
        <xsl:with-param name="value" select="$gd[@name = 'rb.ges']/@value"/>
        <xsl:with-param name="unit" select="$gd[@name = 'rb.ges']/@unit"/>
        <xsl:with-param name="prec" select="1"/>
      </xsl:call-template>
    </cell>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="$gd[@name = 'rb.ges']/@unit"/></xsl:call-template>
      <xsl:text> 100%</xsl:text>
    </cell>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Injection 1'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'in1'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Injection 2'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'in2'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Displacement'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'ww'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Blocking water'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'block1'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Blocking water'"/><xsl:with-param name="d" select="$gd"/><xsl:with-param name="key" select="'block2'"/></xsl:call-template>
  </xsl:template>

  <!-- The heads of a phase table and, below them, the units of its columns in the printout's unit
       system, as the backwash in `d` stores them. -->
  <xsl:template name="phase-header">
    <xsl:param name="d"/>
    <cell width="50" height="5" border="B"> </cell>
    <cell width="30" height="5" border="B" align="right"><msg>Velocity</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Flow</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Time</msg></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><msg>Volume</msg></cell>
    <cell width="50" height="5" border="B"> </cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$d[@name = 'v.bw']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$d[@name = 'q.bw']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$d[@name = 't.bw']/@unit"/></xsl:call-template></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><xsl:call-template name="unit"><xsl:with-param name="unit" select="$d[@name = 'vol.bw']/@unit"/></xsl:call-template></cell>
  </xsl:template>

  <xsl:template name="regeneration-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Regeneration'"/></xsl:call-template>
    <xsl:variable name="mode" select="$sd[@name = 'reg.type']/@value"/>
    <cell width="80" height="5" border="B"><msg>Operating mode</msg></cell>
    <cell width="120" height="5" border="B" ln="1"><msg><xsl:choose>
      <xsl:when test="$mode = 'serial1'">Cation resin first</xsl:when>
      <xsl:when test="$mode = 'serial2'">Anion resin first</xsl:when>
      <xsl:otherwise>Both resins at the same time</xsl:otherwise>
    </xsl:choose></msg></cell>
    <xsl:call-template name="phase-header"><xsl:with-param name="d" select="$sd"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Backwash'"/><xsl:with-param name="d" select="$sd"/><xsl:with-param name="key" select="'bw'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Draining'"/><xsl:with-param name="d" select="$sd"/><xsl:with-param name="key" select="'drain'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Refill'"/><xsl:with-param name="d" select="$sd"/><xsl:with-param name="key" select="'fill'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Fast rinse'"/><xsl:with-param name="d" select="$sd"/><xsl:with-param name="key" select="'fast'"/></xsl:call-template>
    <xsl:call-template name="phase"><xsl:with-param name="label" select="'Cycle rinse'"/><xsl:with-param name="d" select="$sd"/><xsl:with-param name="key" select="'cyc'"/></xsl:call-template>
    <xsl:call-template name="regenerant-rows"><xsl:with-param name="title" select="'Cation exchange resin'"/><xsl:with-param name="gd" select="$step/components/component[@id = '1']/details/detail"/></xsl:call-template>
    <xsl:call-template name="regenerant-rows"><xsl:with-param name="title" select="'Anion exchange resin'"/><xsl:with-param name="gd" select="$step/components/component[@id = '2']/details/detail"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Totals'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration time'"/><xsl:with-param name="detail" select="$sd[@name = 't.serv']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Service water'"/><xsl:with-param name="detail" select="$sd[@name = 'vol.serv']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Waste water'"/><xsl:with-param name="detail" select="$sd[@name = 'vol.waste']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="phase">
    <xsl:param name="label"/>
    <xsl:param name="d"/>
    <xsl:param name="key"/>
    <xsl:if test="number($d[@name = concat('vol.', $key)]/@value) &gt; 0">
      <cell width="50" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$d[@name = concat('v.', $key)]"/></xsl:call-template>
      <!-- A flow left open (0) ran at the velocity over the filter area. -->
      <xsl:choose>
        <xsl:when test="number($d[@name = concat('q.', $key)]/@value) = 0 and number($d[@name = concat('v.', $key)]/@value) &gt; 0">
          <cell width="30" height="5" border="B" align="right">
            <xsl:call-template name="value"><xsl:with-param name="value" select="number($d[@name = concat('v.', $key)]/@value) * number($fd[@name = 'fa']/@value)"/><xsl:with-param name="unit" select="$d[@name = concat('q.', $key)]/@unit"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
          </cell>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$d[@name = concat('q.', $key)]"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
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
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cost'"/></xsl:call-template>
    <xsl:call-template name="cost-rows">
      <xsl:with-param name="c" select="$pd[@class = 'cost']"/>
      <xsl:with-param name="cycle" select="$cycle-cost"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="plant-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Plant overview'"/></xsl:call-template>
    <setxy x="10" y="45"/>
    <xsl:apply-templates select="$p/plantoverview_xml[1]"/>
  </xsl:template>
</xsl:stylesheet>
