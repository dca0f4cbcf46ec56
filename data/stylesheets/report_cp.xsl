<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a condensate-polishing project: the mixed-bed report's pages (feed, filter,
     regeneration, costs, drawing) with the polisher's title and messages, and a page of the
     primary cation filter ahead of the bed when the plant has one.
     Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_mb.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The primary filter is step 2 of the project: its filter, compartment, resin and acid. -->
  <xsl:variable name="pstep" select="$p/steps/step[@id = '2']"/>
  <xsl:variable name="psd" select="$pstep/details/detail"/>
  <xsl:variable name="pfilter" select="$pstep/filters/filter[1]"/>
  <xsl:variable name="pfd" select="$pfilter/details/detail"/>
  <xsl:variable name="pcd" select="$pfilter/compartments/compartment[1]/details/detail"/>
  <xsl:variable name="pkd" select="$pfilter/compartments/compartment[1]/components/component[1]/details/detail"/>
  <xsl:variable name="pscd" select="$pstep/components/component[1]/details/detail"/>
  <!-- The polisher's costs are yearly and per m3: it has no cost of one regeneration cycle. -->
  <xsl:variable name="cycle-cost" select="false()"/>
  <xsl:variable name="primary" select="$pd[@name = 'use.primary.cation']/@value = 'true' or $pd[@name = 'use.primary.cation']/@value = '1'"/>
  <!-- A polisher is one design of its own: the mixed bed's arrangement text, which the polisher
       never sets, chooses none of the mixed-bed pages' rows for the other kinds of bed. -->
  <xsl:variable name="kind" select="'CP'"/>

  <xsl:template match="/">
    <report>
      <projecttype>CP</projecttype>
      <projecttitle><msg>Condensate polishing</msg></projecttitle>
      <xsl:call-template name="polisher-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1 and $primary"><xsl:call-template name="primary-page"/></xsl:if>
      <xsl:if test="$c4 = 1"><xsl:call-template name="filter-page"/></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1 and $primary"><xsl:call-template name="primary-regeneration-page"/></xsl:if>
      <xsl:if test="$c8 = 1"><xsl:call-template name="regeneration-page"/></xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1"><xsl:call-template name="cost-page"/></xsl:if>
      <xsl:if test="$p/plantoverview_xml"><xsl:call-template name="plant-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information, plant figures, end points and the polisher's messages. -->
  <xsl:template name="polisher-page">
    <page/>
    <bookmark label="Condensate polishing" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <cell width="80" height="5" border="B"><msg>Primary cation filter</msg></cell>
    <cell width="120" height="5" border="B" ln="1"><msg><xsl:choose><xsl:when test="$primary">Yes</xsl:when><xsl:otherwise>No</xsl:otherwise></xsl:choose></msg></cell>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Conditioning agent'"/><xsl:with-param name="text" select="$pd[@name = 'cond.agent']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross flow'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Run time'"/><xsl:with-param name="detail" select="$sd[@name = 'lz']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Gross throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wbrutto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <!-- Per run of the bed, as the gross throughput above: the plant's own "wnetto" is its net water per day. -->
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Net throughput'"/><xsl:with-param name="detail" select="$sd[@name = 'wnetto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Treated water end point'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Conductivity'"/><xsl:with-param name="detail" select="$sd[@name = 'wqlf']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="silica-row"><xsl:with-param name="label" select="'Silica'"/><xsl:with-param name="detail" select="$sd[@name = 'wqsio2']"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <!-- The filter page reminds that the construction is the OEM's whenever it shows the plant's
         dimensioning, but every design clears the reminder: which page was open when the project
         was saved must not decide whether the report lists it. -->
    <xsl:variable name="stored" select="number(concat('0', $pd[@name = 'msg.flags.1']/@value))"/>
    <xsl:variable name="oem" select="524288"/>
    <xsl:variable name="dimensioned" select="$pd[@name = 'ds.check']/@value = 'true' or $pd[@name = 'ds.check']/@value = '1'"/>
    <xsl:variable name="flags1">
      <xsl:choose>
        <xsl:when test="$dimensioned and floor($stored div $oem) mod 2 = 0"><xsl:value-of select="$stored + $oem"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$pd[@name = 'msg.flags.1']/@value"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <notes mtype="CP" flags1="{$flags1}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="primary-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Primary cation filter'"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Resin'"/><xsl:with-param name="text" select="$pkd[@name = 'resin.name']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Permitted cation leakage'"/><xsl:with-param name="detail" select="$psd[@name = 'leakage.max']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Throughput per cycle'"/><xsl:with-param name="detail" select="$psd[@name = 'wbrutto']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cation load per cycle'"/><xsl:with-param name="detail" select="$pkd[@name = 'il']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Resin volume'"/><xsl:with-param name="detail" select="$pkd[@name = 'vol']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity'"/><xsl:with-param name="detail" select="$pkd[@name = 'nk']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cation leakage to the mixed bed'"/><xsl:with-param name="detail" select="$psd[@name = 'leakage']"/><xsl:with-param name="prec" select="5"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Filter'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter diameter'"/><xsl:with-param name="detail" select="$pfd[@name = 'd']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter velocity'"/><xsl:with-param name="detail" select="$pfd[@name = 'v']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth, maximum'"/><xsl:with-param name="detail" select="$pcd[@name = 'sh.max.total']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cylindrical height'"/><xsl:with-param name="detail" select="$pcd[@name = 'h.cyl']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Pressure drop'"/><xsl:with-param name="detail" select="$pkd[@name = 'dp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="primary-phase">
    <xsl:param name="label"/>
    <xsl:param name="velocity"/>
    <xsl:param name="flow"/>
    <xsl:param name="time"/>
    <xsl:param name="volume"/>
    <xsl:if test="number($volume/@value) &gt; 0">
      <cell width="50" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$velocity"/></xsl:call-template>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$flow"/></xsl:call-template>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$time"/></xsl:call-template>
      <xsl:call-template name="phase-cell"><xsl:with-param name="detail" select="$volume"/></xsl:call-template>
      <ln height="5"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="primary-regeneration-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Regeneration of the primary cation filter'"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Regenerant'"/><xsl:with-param name="text" select="$pscd[@name = 'rm']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration level'"/><xsl:with-param name="detail" select="$pscd[@name = 'rmb']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <!-- As 100 % chemical, as the bed's resins and the sequence page give theirs: both dilutions' acid,
         in the mass unit of the printout's unit system with "100%" after it. -->
    <cell width="80" height="5" border="B"><msg>Regenerant per regeneration</msg></cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:call-template name="value">
        <xsl:with-param name="value" select="sum($pscd[@name = 'rb1' or @name = 'rb2']/@value)"/>
        <xsl:with-param name="unit" select="$pscd[@name = 'rb1']/@unit"/>
        <xsl:with-param name="prec" select="1"/>
      </xsl:call-template>
    </cell>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="$pscd[@name = 'rb1']/@unit"/></xsl:call-template>
      <xsl:text> 100%</xsl:text>
    </cell>
    <xsl:call-template name="phase-header"><xsl:with-param name="d" select="$psd"/></xsl:call-template>
    <xsl:call-template name="primary-phase"><xsl:with-param name="label" select="'Backwash'"/><xsl:with-param name="velocity" select="$psd[@name = 'v.bw']"/><xsl:with-param name="flow" select="$psd[@name = 'q.bw']"/><xsl:with-param name="time" select="$psd[@name = 't.bw']"/><xsl:with-param name="volume" select="$psd[@name = 'vol.bw']"/></xsl:call-template>
    <xsl:call-template name="primary-phase"><xsl:with-param name="label" select="'Injection 1'"/><xsl:with-param name="velocity" select="$pscd[@name = 'v.in1']"/><xsl:with-param name="flow" select="$pscd[@name = 'q.in1']"/><xsl:with-param name="time" select="$pscd[@name = 't.in1']"/><xsl:with-param name="volume" select="$pscd[@name = 'vol.in1']"/></xsl:call-template>
    <xsl:call-template name="primary-phase"><xsl:with-param name="label" select="'Injection 2'"/><xsl:with-param name="velocity" select="$pscd[@name = 'v.in2']"/><xsl:with-param name="flow" select="$pscd[@name = 'q.in2']"/><xsl:with-param name="time" select="$pscd[@name = 't.in2']"/><xsl:with-param name="volume" select="$pscd[@name = 'vol.in2']"/></xsl:call-template>
    <xsl:call-template name="primary-phase"><xsl:with-param name="label" select="'Displacement'"/><xsl:with-param name="velocity" select="$pscd[@name = 'v.ww']"/><xsl:with-param name="flow" select="$pscd[@name = 'q.ww']"/><xsl:with-param name="time" select="$pscd[@name = 't.ww']"/><xsl:with-param name="volume" select="$pscd[@name = 'vol.ww']"/></xsl:call-template>
    <xsl:call-template name="primary-phase"><xsl:with-param name="label" select="'Fast rinse'"/><xsl:with-param name="velocity" select="$psd[@name = 'v.fast']"/><xsl:with-param name="flow" select="$psd[@name = 'q.fast']"/><xsl:with-param name="time" select="$psd[@name = 't.fast']"/><xsl:with-param name="volume" select="$psd[@name = 'vol.fast']"/></xsl:call-template>
    <xsl:call-template name="primary-phase"><xsl:with-param name="label" select="'Cycle rinse'"/><xsl:with-param name="velocity" select="$psd[@name = 'v.cyc']"/><xsl:with-param name="flow" select="$psd[@name = 'q.cyc']"/><xsl:with-param name="time" select="$psd[@name = 't.cyc']"/><xsl:with-param name="volume" select="$psd[@name = 'vol.cyc']"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Totals'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regeneration time'"/><xsl:with-param name="detail" select="$psd[@name = 't.serv']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Service water'"/><xsl:with-param name="detail" select="$psd[@name = 'vol.serv']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Waste water'"/><xsl:with-param name="detail" select="$psd[@name = 'vol.waste']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>
</xsl:stylesheet>
