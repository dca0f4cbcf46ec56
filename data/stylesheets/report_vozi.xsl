<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a closed-circuit reverse-osmosis project: project and messages, feed water
     analysis, system design with the closed-circuit sequence and power, the cycle table, the
     elements of the flush, the initial scaling estimate when it was asked for and the costs. The analysis and cost pages and the row helpers are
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
      <xsl:if test="$c64 = 1 and $scaling-asked"><xsl:call-template name="scaling-page"/></xsl:if>
      <xsl:variable name="c32"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="32"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c32 = 1 and $pd[@name = 'used' and @class = 'cost']/@value = 'true'"><xsl:call-template name="cost-page"/></xsl:if>
    </report>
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
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Project title'"/>
      <xsl:with-param name="text" select="$pd[@name = 'prj.title']/@value"/>
    </xsl:call-template>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Project number'"/>
      <xsl:with-param name="text" select="$pd[@name = 'prj.no']/@value"/>
    </xsl:call-template>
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
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Highest feed pressure of the sequence'"/><xsl:with-param name="name" select="'cc.max.pressure.feed'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Average closed-circuit feed pressure'"/><xsl:with-param name="name" select="'cc.avg.pressure.feed'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Plug-flow feed pressure'"/><xsl:with-param name="name" select="'pressure.feed'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Average flux'"/><xsl:with-param name="name" select="'flux.perm.avg'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Number of elements'"/><xsl:with-param name="name" select="'element.count.total'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Power'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'High-pressure pump motor load'"/><xsl:with-param name="name" select="'hpp.motor.load'"/></xsl:call-template>
    <xsl:call-template name="cc-row"><xsl:with-param name="label" select="'Recirculation pump motor load'"/><xsl:with-param name="name" select="'erd.bp.motor.load'"/></xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Total power'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'power.total']"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Specific energy consumption'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'power.consumpt']"/>
      <xsl:with-param name="prec" select="3"/>
    </xsl:call-template>
  </xsl:template>

  <!-- One line per cycle of the table (stages 101 ... of pass 1; the first is the start-up
       plug flow). -->
  <xsl:template name="cc-cycle-page">
    <xsl:variable name="count" select="number($cd[@name = 'ccd.cycle.count.rounded']/@value)"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cycle details'"/></xsl:call-template>
    <cell width="16" height="5" border="B"><msg>Cycle</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Feed pressure</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Concentrate pressure</msg></cell>
    <cell width="24" height="5" border="B" align="right"><msg>Flux</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Concentrate TDS</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Permeate TDS</msg></cell>
    <cell width="30" height="5" border="B" align="right" ln="1"><msg>Recovery</msg></cell>
    <xsl:for-each select="$pass/stages/stage[number(@id) &gt; 100 and number(@id) &lt;= 100 + $count]">
      <xsl:sort select="number(@id)" data-type="number"/>
      <xsl:variable name="s" select="details/detail"/>
      <xsl:variable name="conc" select="streams/stream[@id = '3']/details/detail"/>
      <xsl:variable name="perm" select="streams/stream[@id = '4']/details/detail"/>
      <cell width="16" height="5" border="B"><xsl:value-of select="number(@id) - 100"/></cell>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$s[@name = 'pressure.feed']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$s[@name = 'pressure.conc']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$s[@name = 'flux.perm']"/><xsl:with-param name="width" select="24"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$conc[@name = 'tds']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$perm[@name = 'tds']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$s[@name = 'recovery.rate']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <ln height="5"/>
    </xsl:for-each>
  </xsl:template>

  <!-- The elements of the last cycle of the sequence, where the loop is most concentrated. -->
  <xsl:template name="cc-element-page">
    <xsl:variable name="count" select="number($cd[@name = 'ccd.cycle.count.rounded']/@value)"/>
    <xsl:variable name="last" select="$pass/stages/stage[number(@id) = 100 + $count]"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Element details'"/></xsl:call-template>
    <cell width="20" height="5" border="B"><msg>Element</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Feed pressure</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Flux</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Recovery</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Beta</msg></cell>
    <cell width="40" height="5" border="B" align="right" ln="1"><msg>Permeate TDS</msg></cell>
    <xsl:for-each select="$last/elements/element[number(@id) &lt;= number($last/details/detail[@name = 'element.count']/@value)]">
      <xsl:sort select="number(@id)" data-type="number"/>
      <xsl:variable name="e" select="details/detail"/>
      <cell width="20" height="5" border="B"><xsl:value-of select="@id"/></cell>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$e[@name = 'pressure.feed']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$e[@name = 'flux.perm']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$e[@name = 'recovery.rate']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$e[@name = 'beta']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="ion-cell"><xsl:with-param name="detail" select="$e[@name = 'tds.perm']"/><xsl:with-param name="width" select="40"/></xsl:call-template>
      <ln height="5"/>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
