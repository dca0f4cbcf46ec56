<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of an ion-exchange basic design project: project and messages, feed
     composition, the designed filter and the regenerant and conditioner quantities.
     Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="step" select="$p/steps/step[1]"/>
  <xsl:variable name="sd" select="$step/details/detail"/>
  <!-- The one filter belongs to its step alone and is kept inside it. -->
  <xsl:variable name="filter" select="$step/filters/filter[1]"/>
  <xsl:variable name="fd" select="$filter/details/detail"/>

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
      <projecttype>BD</projecttype>
      <projecttitle><msg>Ion exchange basic design</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="feed-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:call-template name="filter-page"/></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1"><xsl:call-template name="regeneration-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information, plant figures and the messages of the calculation (always printed). -->
  <xsl:template name="project-page">
    <page/>
    <bookmark label="Ion exchange basic design" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Flow rate'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Specific flow rate'"/><xsl:with-param name="detail" select="$pd[@name = 'qbrutto.bv']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cycle time'"/><xsl:with-param name="detail" select="$pd[@name = 'lz']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wbrutto']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Specific throughput'"/><xsl:with-param name="detail" select="$pd[@name = 'wbrutto.bv']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="BD" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="feed-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Feed composition'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Feed concentration'"/><xsl:with-param name="detail" select="$pd[@name = 'conc.meql']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Feed concentration'"/><xsl:with-param name="detail" select="$pd[@name = 'conc.mgl']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Effluent limit'"/><xsl:with-param name="detail" select="$pd[@name = 'conc.effluent.meql']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Organics'"/><xsl:with-param name="detail" select="$pd[@name = 'organics.value']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'pH'"/><xsl:with-param name="detail" select="$pd[@name = 'ph']"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Feed medium'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Temperature'"/><xsl:with-param name="detail" select="$pd[@name = 'temp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Density'"/><xsl:with-param name="detail" select="$pd[@name = 'density']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Relative viscosity'"/><xsl:with-param name="detail" select="$pd[@name = 'viscosity']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="filter-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Filter design'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter diameter'"/><xsl:with-param name="detail" select="$fd[@name = 'd']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Filter area'"/><xsl:with-param name="detail" select="$fd[@name = 'fa']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Velocity'"/><xsl:with-param name="detail" select="$fd[@name = 'v']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Contact time'"/><xsl:with-param name="detail" select="$fd[@name = 'contact.time']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Resin volume'"/><xsl:with-param name="detail" select="$fd[@name = 'vol.resin']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Cylindrical height'"/><xsl:with-param name="detail" select="$fd[@name = 'h.cyl']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Pressure drop'"/><xsl:with-param name="detail" select="$fd[@name = 'dp']"/></xsl:call-template>
    <xsl:for-each select="$filter/compartments/compartment">
      <xsl:variable name="cd" select="details/detail"/>
      <xsl:variable name="kd" select="components/component[1]/details/detail"/>
      <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Compartment'"/></xsl:call-template>
      <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Resin'"/><xsl:with-param name="text" select="$kd[@name = 'resin.name']/@value"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Operating capacity'"/><xsl:with-param name="detail" select="$kd[@name = 'nk']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Resin volume'"/><xsl:with-param name="detail" select="$kd[@name = 'vol']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Bed depth'"/><xsl:with-param name="detail" select="$kd[@name = 'sh.deliver']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Freeboard height'"/><xsl:with-param name="detail" select="$cd[@name = 'h.fb']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Pressure drop'"/><xsl:with-param name="detail" select="$cd[@name = 'dp']"/></xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="regeneration-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Regeneration'"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Regenerant'"/><xsl:with-param name="text" select="$sd[@name = 'rm']/@value"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Regenerant (100 %)'"/><xsl:with-param name="detail" select="$sd[@name = 'reg.rb']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Volume as applied'"/><xsl:with-param name="detail" select="$sd[@name = 'vol.reg.a']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Volume as supplied'"/><xsl:with-param name="detail" select="$sd[@name = 'vol.reg.d']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:if test="$sd[@name = 'use.conditioning']/@value = 'true'">
      <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Conditioning'"/></xsl:call-template>
      <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Conditioner'"/><xsl:with-param name="text" select="$sd[@name = 'cond.chemical']/@value"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Conditioner (100 %)'"/><xsl:with-param name="detail" select="$sd[@name = 'cond.rb']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
      <xsl:call-template name="row"><xsl:with-param name="label" select="'Volume as applied'"/><xsl:with-param name="detail" select="$sd[@name = 'vol.cond.a']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    </xsl:if>
    <xsl:if test="$p/regseqsteps/regseqstep">
      <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Regeneration sequence'"/></xsl:call-template>
      <cell width="60" height="5"> </cell>
      <cell width="30" height="5" align="right"><msg>Velocity</msg></cell>
      <cell width="30" height="5" align="right"><msg>Flow</msg></cell>
      <cell width="30" height="5" align="right"><msg>Time</msg></cell>
      <cell width="30" height="5" align="right" ln="1"><msg>Volume</msg></cell>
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
    </xsl:if>
  </xsl:template>

  <xsl:template name="step-name">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'REGSEQ_BW'">Backwash</xsl:when>
      <xsl:when test="$type = 'REGSEQ_SETTLE'">Settling</xsl:when>
      <xsl:when test="$type = 'REGSEQ_REGEN'">Regenerant injection, 1st dilution</xsl:when>
      <xsl:when test="$type = 'REGSEQ_REGEN_SECOND'">Regenerant injection, 2nd dilution</xsl:when>
      <xsl:when test="$type = 'REGSEQ_REGEN_THIRD'">Regenerant injection, 3rd dilution</xsl:when>
      <xsl:when test="$type = 'REGSEQ_DISPL'">Displacement (slow rinse)</xsl:when>
      <xsl:when test="$type = 'REGSEQ_COND'">Conditioning</xsl:when>
      <xsl:when test="$type = 'REGSEQ_RINSE'">Fast rinse</xsl:when>
      <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="seq-cell">
    <xsl:param name="detail"/>
    <cell width="30" height="5" border="B" align="right">
      <xsl:call-template name="value"><xsl:with-param name="value" select="$detail/@value"/><xsl:with-param name="unit" select="$detail/@unit"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    </cell>
  </xsl:template>
</xsl:stylesheet>
