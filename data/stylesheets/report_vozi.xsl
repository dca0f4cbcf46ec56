<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a closed-circuit reverse-osmosis project: project and messages, feed water
     analysis, system design with the closed-circuit sequence and power, the cycle table, the
     elements of the flush, the scaling of the concentrate and the costs. The analysis and cost pages and the row helpers are
     those of the reverse-osmosis report. Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_ro.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:variable name="pass" select="$p/passes/pass[@id = '1']"/>
  <xsl:variable name="cd" select="$pass/details/detail"/>

  <xsl:template match="/">
    <report>
      <projecttype>VOZI</projecttype>
      <projecttitle><msg>Closed-circuit reverse osmosis</msg></projecttitle>
      <xsl:call-template name="cc-project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:call-template name="cc-design-page"/></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1"><xsl:call-template name="cc-cycle-page"/></xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1"><xsl:call-template name="cc-element-page"/></xsl:if>
      <xsl:variable name="c64"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="64"/></xsl:call-template></xsl:variable>
      <!-- A chosen page is printed, or its place says why it holds nothing. -->
      <xsl:if test="$c64 = 1"><xsl:call-template name="scaling-page"/></xsl:if>
      <xsl:variable name="c32"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="32"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c32 = 1"><xsl:call-template name="cc-cost-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- The costs as the cost page calculated them; never zeros that look like results: costs not
       included or not calculated yet are said instead. -->
  <xsl:template name="cc-cost-page">
    <xsl:variable name="c" select="$pd[@class = 'cost']"/>
    <xsl:choose>
      <xsl:when test="$c[@name = 'used']/@value = 'true' and number($c[@name = 'cost.product.total']/@value) &gt; 0">
        <xsl:call-template name="cost-page"/>
      </xsl:when>
      <xsl:otherwise>
        <page/>
        <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cost'"/></xsl:call-template>
        <cell width="200" height="5" ln="1">
          <xsl:choose>
            <xsl:when test="$c[@name = 'used']/@value != 'true'"><msg>The costs are not included in the report ("Include in report" is cleared on the cost page).</msg></xsl:when>
            <xsl:otherwise><msg>The costs have not been calculated yet: open the page "Cost calculations" once to calculate them.</msg></xsl:otherwise>
          </xsl:choose>
        </cell>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="cc-row">
    <xsl:param name="label"/>
    <xsl:param name="name"/>
    <xsl:param name="prec" select="2"/>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="$label"/>
      <xsl:with-param name="detail" select="$cd[@name = $name]"/>
      <xsl:with-param name="prec" select="$prec"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="cc-project-page">
    <page/>
    <bookmark label="Closed-circuit reverse osmosis" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Membrane elements'"/>
      <xsl:with-param name="text" select="$pd[@name = 'element.list']/@value"/>
    </xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Permeate flow'"/><xsl:with-param name="name" select="'flow.total'"/></xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'System recovery'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'arrangement' and @name = 'recovery.rate']"/>
      <xsl:with-param name="prec" select="1"/>
    </xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Concentrate flow'"/><xsl:with-param name="name" select="'flow.conc.final'"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="VOZI" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="cc-design-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'System design'"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Closed-circuit sequence'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Closed-circuit recovery'"/><xsl:with-param name="name" select="'ccd.recovery.cc'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Plug-flow recovery'"/><xsl:with-param name="name" select="'ccd.recovery.pf'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Number of cycles'"/><xsl:with-param name="name" select="'ccd.cycle.count'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'System volume'"/><xsl:with-param name="name" select="'ccd.volume.system'"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Closed-circuit time share'"/><xsl:with-param name="name" select="'ccd.time.cc.fraction'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Closed-circuit sequence time'"/><xsl:with-param name="name" select="'ccd.time.cc'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Plug-flow flush time'"/><xsl:with-param name="name" select="'ccd.time.pf'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Recirculation flow'"/><xsl:with-param name="name" select="'ccd.recirculation.flow'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Closed-circuit permeate flow'"/><xsl:with-param name="name" select="'ccd.flow.perm.cc'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Plug-flow feed flow'"/><xsl:with-param name="name" select="'ccd.flow.feed.pf'"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Pressures and flux'"/></xsl:call-template>
    <xsl:call-template name="cc-results"/>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Average flux'"/><xsl:with-param name="name" select="'flux.perm.avg'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Number of elements'"/><xsl:with-param name="name" select="'element.count.total'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Power'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'High-pressure pump motor load (end of cycle)'"/><xsl:with-param name="name" select="'hpp.motor.load'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Recirculation pump motor load (cycle average)'"/><xsl:with-param name="name" select="'erd.bp.motor.load'"/></xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Total electric power (cycle average)'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'power.total']"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Specific energy consumption'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'power.consumpt']"/>
      <xsl:with-param name="prec" select="3"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The name of a cycle as the pages give it: the start-up plug flow "PF", then "CC1", "CC2", ... -->
  <xsl:template name="cycle-name">
    <xsl:param name="cycle"/>
    <xsl:choose>
      <xsl:when test="$cycle = 1">PF</xsl:when>
      <xsl:otherwise>CC<xsl:value-of select="$cycle - 1"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A number cell of a table, empty where the detail is missing. -->
  <xsl:template name="cc-cell">
    <xsl:param name="detail"/>
    <xsl:param name="width"/>
    <xsl:param name="prec" select="2"/>
    <xsl:param name="ln" select="0"/>
    <cell width="{$width}" height="5" border="B" align="right" ln="{$ln}">
      <xsl:if test="$detail">
        <xsl:call-template name="value">
          <xsl:with-param name="value" select="$detail/@value"/>
          <xsl:with-param name="unit" select="$detail/@unit"/>
          <xsl:with-param name="prec" select="$prec"/>
        </xsl:call-template>
      </xsl:if>
    </cell>
  </xsl:template>

  <!-- A unit in brackets, in printout units; nothing for a value without unit. -->
  <xsl:template name="bracketed-unit">
    <xsl:param name="unit"/>
    <xsl:if test="$unit != ''">[<xsl:call-template name="unit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template>]</xsl:if>
  </xsl:template>

  <!-- The results of the design page: the closed-circuit average, the first and the last
       closed-circuit cycle and the plug flow, each quantity with its unit. -->
  <xsl:template name="cc-results">
    <xsl:variable name="rounded" select="number($cd[@name = 'ccd.cycle.count.rounded']/@value)"/>
    <xsl:variable name="pf" select="$pass/stages/stage[@id = '0']/details/detail"/>
    <xsl:variable name="first" select="$pass/stages/stage[@id = '2']/details/detail"/>
    <xsl:variable name="last" select="$pass/stages/stage[@id = '3']/details/detail"/>
    <cell width="50" height="5" border="B"></cell>
    <cell width="27" height="5" border="B" align="right"><msg>CC Avg.</msg></cell>
    <cell width="27" height="5" border="B" align="right">CC1</cell>
    <cell width="27" height="5" border="B" align="right">CC<xsl:value-of select="$rounded - 1"/></cell>
    <cell width="27" height="5" border="B" align="right">PF</cell>
    <cell width="22" height="5" border="B" ln="1"></cell>
    <xsl:call-template name="cc-results-row">
      <xsl:with-param name="label" select="'Feed pressure'"/>
      <xsl:with-param name="avg" select="$cd[@name = 'cc.avg.pressure.feed']"/>
      <xsl:with-param name="first" select="$first[@name = 'pressure.feed']"/>
      <xsl:with-param name="last" select="$last[@name = 'pressure.feed']"/>
      <xsl:with-param name="pf" select="$pf[@name = 'pressure.feed']"/>
    </xsl:call-template>
    <xsl:call-template name="cc-results-row">
      <xsl:with-param name="label" select="'Concentrate pressure'"/>
      <xsl:with-param name="avg" select="$cd[@name = 'cc.avg.pressure.conc']"/>
      <xsl:with-param name="first" select="$first[@name = 'pressure.conc']"/>
      <xsl:with-param name="last" select="$last[@name = 'pressure.conc']"/>
      <xsl:with-param name="pf" select="$pf[@name = 'pressure.conc']"/>
    </xsl:call-template>
    <xsl:call-template name="cc-results-row">
      <xsl:with-param name="label" select="'Permeate pressure'"/>
      <xsl:with-param name="avg" select="$pf[@name = 'pressure.perm']"/>
      <xsl:with-param name="pf" select="$pf[@name = 'pressure.perm']"/>
    </xsl:call-template>
    <xsl:call-template name="cc-results-row">
      <xsl:with-param name="label" select="'Permeate flux'"/>
      <xsl:with-param name="avg" select="$cd[@name = 'cc.avg.flux.perm']"/>
      <xsl:with-param name="pf" select="$pf[@name = 'flux.perm']"/>
    </xsl:call-template>
    <xsl:call-template name="cc-results-row">
      <xsl:with-param name="label" select="'Raw feed flow'"/>
      <xsl:with-param name="avg" select="$cd[@name = 'ccd.flow.feed.cc.raw']"/>
      <xsl:with-param name="pf" select="$cd[@name = 'ccd.flow.feed.pf']"/>
    </xsl:call-template>
    <xsl:call-template name="cc-results-row">
      <xsl:with-param name="label" select="'Permeate flow'"/>
      <xsl:with-param name="avg" select="$cd[@name = 'ccd.flow.perm.cc']"/>
      <xsl:with-param name="pf" select="$cd[@name = 'ccd.flow.perm.pf']"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="cc-results-row">
    <xsl:param name="label"/>
    <xsl:param name="avg"/>
    <xsl:param name="first"/>
    <xsl:param name="last"/>
    <xsl:param name="pf"/>
    <cell width="50" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$avg"/><xsl:with-param name="width" select="27"/></xsl:call-template>
    <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$first"/><xsl:with-param name="width" select="27"/></xsl:call-template>
    <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$last"/><xsl:with-param name="width" select="27"/></xsl:call-template>
    <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$pf"/><xsl:with-param name="width" select="27"/></xsl:call-template>
    <cell width="22" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="bracketed-unit"><xsl:with-param name="unit" select="($avg | $pf)[1]/@unit"/></xsl:call-template>
    </cell>
  </xsl:template>

  <!-- A column heading of three lines: stream, quantity, unit. -->
  <xsl:template name="heading-column">
    <xsl:param name="line"/>
    <xsl:param name="first"/>
    <xsl:param name="second"/>
    <xsl:param name="unit"/>
    <xsl:param name="width"/>
    <xsl:param name="ln" select="0"/>
    <cell width="{$width}" height="5" align="right" ln="{$ln}">
      <xsl:choose>
        <xsl:when test="$line = 1 and $first != ''"><msg><xsl:value-of select="$first"/></msg></xsl:when>
        <xsl:when test="$line = 2 and $second != ''"><msg><xsl:value-of select="$second"/></msg></xsl:when>
        <xsl:when test="$line = 3"><xsl:call-template name="bracketed-unit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template></xsl:when>
      </xsl:choose>
    </cell>
  </xsl:template>

  <!-- One line per cycle (stages 101 ... of pass 1): the start-up plug flow "PF", then the
       closed-circuit cycles "CC1" ... as the design page counts them. -->
  <xsl:template name="cc-cycle-page">
    <xsl:variable name="count" select="number($cd[@name = 'ccd.cycle.count.rounded']/@value)"/>
    <xsl:variable name="one" select="$pass/stages/stage[@id = '101']"/>
    <xsl:variable name="s1" select="$one/details/detail"/>
    <xsl:variable name="c1" select="$one/streams/stream[@id = '3']/details/detail"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cycle details'"/></xsl:call-template>
    <cell width="80" height="5" border="B"><msg>Closed-circuit cycles</msg></cell>
    <cell width="35" height="5" border="B" align="right" ln="1"><xsl:value-of select="$count - 1"/></cell>
    <ln height="3"/>
    <xsl:call-template name="cc-cycle-heading"><xsl:with-param name="line" select="1"/><xsl:with-param name="s" select="$s1"/><xsl:with-param name="c" select="$c1"/></xsl:call-template>
    <xsl:call-template name="cc-cycle-heading"><xsl:with-param name="line" select="2"/><xsl:with-param name="s" select="$s1"/><xsl:with-param name="c" select="$c1"/></xsl:call-template>
    <xsl:call-template name="cc-cycle-heading"><xsl:with-param name="line" select="3"/><xsl:with-param name="s" select="$s1"/><xsl:with-param name="c" select="$c1"/></xsl:call-template>
    <xsl:for-each select="$pass/stages/stage[number(@id) &gt; 100 and number(@id) &lt;= 100 + $count]">
      <xsl:sort select="number(@id)" data-type="number"/>
      <!-- The plug flow is the phase the design page shows under "PF" (stage 0): one plug-flow
           pressure on every page. Its recovery is the record's, solved for the same target. -->
      <xsl:variable name="pfstage" select="$pass/stages/stage[@id = '0']"/>
      <xsl:variable name="row" select="self::node()[@id != '101'] | $pfstage[current()/@id = '101']"/>
      <xsl:variable name="s" select="$row/details/detail"/>
      <xsl:variable name="conc" select="$row/streams/stream[@id = '3']/details/detail"/>
      <xsl:variable name="perm" select="$row/streams/stream[@id = '4']/details/detail"/>
      <xsl:variable name="own" select="details/detail"/>
      <cell width="16" height="5" border="B"><xsl:call-template name="cycle-name"><xsl:with-param name="cycle" select="number(@id) - 100"/></xsl:call-template></cell>
      <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$s[@name = 'pressure.feed']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
      <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$s[@name = 'pressure.conc']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
      <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$s[@name = 'flux.perm']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
      <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$conc[@name = 'tds']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
      <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$perm[@name = 'tds']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
      <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$own[@name = 'recovery.rate']"/><xsl:with-param name="width" select="28"/><xsl:with-param name="ln" select="1"/></xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="cc-cycle-heading">
    <xsl:param name="line"/>
    <xsl:param name="s"/>
    <xsl:param name="c"/>
    <cell width="16" height="5">
      <xsl:if test="$line = 1"><msg>Cycle</msg></xsl:if>
    </cell>
    <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Feed'"/><xsl:with-param name="second" select="'Pressure'"/><xsl:with-param name="unit" select="$s[@name = 'pressure.feed']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
    <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Concentrate'"/><xsl:with-param name="second" select="'Pressure'"/><xsl:with-param name="unit" select="$s[@name = 'pressure.conc']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
    <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Permeate'"/><xsl:with-param name="second" select="'Flux'"/><xsl:with-param name="unit" select="$s[@name = 'flux.perm']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
    <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Concentrate'"/><xsl:with-param name="second" select="'TDS'"/><xsl:with-param name="unit" select="$c[@name = 'tds']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
    <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Permeate'"/><xsl:with-param name="second" select="'TDS'"/><xsl:with-param name="unit" select="$c[@name = 'tds']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
    <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Recovery'"/><xsl:with-param name="second" select="''"/><xsl:with-param name="unit" select="'%'"/><xsl:with-param name="width" select="28"/><xsl:with-param name="ln" select="1"/></xsl:call-template>
  </xsl:template>

  <!-- The elements of the last cycle of the sequence, where the loop is most concentrated, in
       the columns of the design page's element table. -->
  <xsl:template name="cc-element-page">
    <xsl:variable name="count" select="number($cd[@name = 'ccd.cycle.count.rounded']/@value)"/>
    <xsl:variable name="last" select="$pass/stages/stage[number(@id) = 100 + $count]"/>
    <xsl:variable name="e1" select="$last/elements/element[@id = '1']/details/detail"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Element details'"/></xsl:call-template>
    <cell width="80" height="5" border="B"><msg>Cycle</msg></cell>
    <cell width="35" height="5" border="B" align="right" ln="1"><xsl:call-template name="cycle-name"><xsl:with-param name="cycle" select="$count"/></xsl:call-template></cell>
    <cell width="80" height="5" border="B"><msg>Element type</msg></cell>
    <cell width="100" height="5" border="B" ln="1"><xsl:value-of select="$pass/stages/stage[@id = '0']/elements/element[@id = '1']/details/detail[@name = 'element.type']/@value"/></cell>
    <ln height="3"/>
    <xsl:variable name="elements" select="$last/elements/element[number(@id) &lt;= number($pass/stages/stage[@id = '0']/details/detail[@name = 'element.count']/@value)]"/>
    <!-- Two tables, so that every heading has the room of its column: the permeate side,
         then the concentrate and the feed. -->
    <xsl:call-template name="cc-element-table">
      <xsl:with-param name="elements" select="$elements"/>
      <xsl:with-param name="e" select="$e1"/>
      <xsl:with-param name="part" select="1"/>
    </xsl:call-template>
    <ln height="4"/>
    <xsl:call-template name="cc-element-table">
      <xsl:with-param name="elements" select="$elements"/>
      <xsl:with-param name="e" select="$e1"/>
      <xsl:with-param name="part" select="2"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="cc-element-table">
    <xsl:param name="elements"/>
    <xsl:param name="e"/>
    <xsl:param name="part"/>
    <xsl:call-template name="cc-element-heading"><xsl:with-param name="line" select="1"/><xsl:with-param name="e" select="$e"/><xsl:with-param name="part" select="$part"/></xsl:call-template>
    <xsl:call-template name="cc-element-heading"><xsl:with-param name="line" select="2"/><xsl:with-param name="e" select="$e"/><xsl:with-param name="part" select="$part"/></xsl:call-template>
    <xsl:call-template name="cc-element-heading"><xsl:with-param name="line" select="3"/><xsl:with-param name="e" select="$e"/><xsl:with-param name="part" select="$part"/></xsl:call-template>
    <xsl:for-each select="$elements">
      <xsl:sort select="number(@id)" data-type="number"/>
      <xsl:variable name="d" select="details/detail"/>
      <cell width="20" height="5" border="B"><xsl:value-of select="@id"/></cell>
      <xsl:choose>
        <xsl:when test="$part = 1">
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'recovery.rate']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'beta']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'flux.perm']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'flow.perm']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'tds.perm']"/><xsl:with-param name="width" select="28"/><xsl:with-param name="ln" select="1"/></xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'flow.conc']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'tds.conc']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'flow.feed']"/><xsl:with-param name="width" select="28"/></xsl:call-template>
          <xsl:call-template name="cc-cell"><xsl:with-param name="detail" select="$d[@name = 'tds.feed']"/><xsl:with-param name="width" select="28"/><xsl:with-param name="ln" select="1"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="cc-element-heading">
    <xsl:param name="line"/>
    <xsl:param name="e"/>
    <xsl:param name="part"/>
    <cell width="20" height="5">
      <xsl:if test="$line = 1"><msg>Element</msg></xsl:if>
    </cell>
    <xsl:choose>
      <xsl:when test="$part = 1">
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Recovery'"/><xsl:with-param name="second" select="''"/><xsl:with-param name="unit" select="'%'"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Beta'"/><xsl:with-param name="second" select="''"/><xsl:with-param name="unit" select="''"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Permeate'"/><xsl:with-param name="second" select="'Flux'"/><xsl:with-param name="unit" select="$e[@name = 'flux.perm']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Permeate'"/><xsl:with-param name="second" select="'Flow'"/><xsl:with-param name="unit" select="$e[@name = 'flow.perm']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Permeate'"/><xsl:with-param name="second" select="'TDS'"/><xsl:with-param name="unit" select="$e[@name = 'tds.perm']/@unit"/><xsl:with-param name="width" select="28"/><xsl:with-param name="ln" select="1"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Concentrate'"/><xsl:with-param name="second" select="'Flow'"/><xsl:with-param name="unit" select="$e[@name = 'flow.conc']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Concentrate'"/><xsl:with-param name="second" select="'TDS'"/><xsl:with-param name="unit" select="$e[@name = 'tds.conc']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Feed'"/><xsl:with-param name="second" select="'Flow'"/><xsl:with-param name="unit" select="$e[@name = 'flow.feed']/@unit"/><xsl:with-param name="width" select="28"/></xsl:call-template>
        <xsl:call-template name="heading-column"><xsl:with-param name="line" select="$line"/><xsl:with-param name="first" select="'Feed'"/><xsl:with-param name="second" select="'TDS'"/><xsl:with-param name="unit" select="$e[@name = 'tds.feed']/@unit"/><xsl:with-param name="width" select="28"/><xsl:with-param name="ln" select="1"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
