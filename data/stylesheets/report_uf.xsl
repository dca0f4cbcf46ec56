<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of an ultrafiltration project: project and messages, design water, system
     design with the design picture, backwash with its picture, maintenance cleaning and the
     plant overview (fresh water with three cleaning chemicals, seawater with hypochlorite).
     Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="sys" select="$pd[@class = 'system']"/>
  <xsl:variable name="water" select="$p/liquids/liquid[@id = '0']/details/detail"/>
  <xsl:variable name="seawater" select="$sys[@name = 'seawater']/@value = 'true'"/>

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

  <!-- A row of a system detail by name. -->
  <xsl:template name="sys-row">
    <xsl:param name="label"/>
    <xsl:param name="name"/>
    <xsl:param name="prec" select="2"/>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="$label"/>
      <xsl:with-param name="detail" select="$sys[@name = $name]"/>
      <xsl:with-param name="prec" select="$prec"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A picture parameter: the detail's value in printout units and its unit. -->
  <xsl:template name="parameter">
    <xsl:param name="name"/>
    <xsl:param name="detail"/>
    <xsl:param name="prec" select="2"/>
    <xsl:if test="$detail">
      <parameter name="{$name}">
        <xsl:attribute name="value">
          <xsl:call-template name="value">
            <xsl:with-param name="value" select="$detail/@value"/>
            <xsl:with-param name="unit" select="$detail/@unit"/>
            <xsl:with-param name="prec" select="$prec"/>
          </xsl:call-template>
        </xsl:attribute>
        <xsl:attribute name="unit">
          <xsl:call-template name="unit"><xsl:with-param name="unit" select="$detail/@unit"/></xsl:call-template>
        </xsl:attribute>
      </parameter>
    </xsl:if>
  </xsl:template>

  <!-- The water types an ultrafiltration design is made for, as the catalogue describes them. -->
  <xsl:template name="water-type">
    <xsl:param name="key"/>
    <xsl:choose>
      <xsl:when test="$key = 'WT_SEA_MEDIA'">Seawater, conventional media pretreatment</xsl:when>
      <xsl:when test="$key = 'WT_SEA_MFUF'">Seawater, MF/UF pretreatment</xsl:when>
      <xsl:when test="$key = 'WT_SEA_WELL'">Seawater, beach well</xsl:when>
      <xsl:when test="$key = 'WT_BRACKISH'">Brackish water, SDI &lt; 5</xsl:when>
      <xsl:when test="$key = 'WT_BRACKISH_SDI_3'">Brackish water, SDI &lt; 3</xsl:when>
      <xsl:when test="$key = 'WT_POTABLE'">Potable water, SDI &lt; 5</xsl:when>
      <xsl:when test="$key = 'WT_POTABLE_SDI_3'">Potable water, SDI &lt; 3</xsl:when>
      <xsl:when test="$key = 'WT_SURFACE_MEDIA'">Surface water, conventional media pretreatment</xsl:when>
      <xsl:when test="$key = 'WT_SURFACE_MFUF'">Surface water, MF/UF pretreatment</xsl:when>
      <xsl:when test="$key = 'WT_EFF2ND_MEDIA'">Secondary effluent, conventional media pretreatment</xsl:when>
      <xsl:when test="$key = 'WT_EFF2ND_MFUF'">Secondary effluent, MF/UF pretreatment</xsl:when>
      <xsl:when test="$key = 'WT_UNDERGROUND'">Ground water</xsl:when>
      <xsl:when test="$key = 'WT_UNKNOWN'">Unknown water source</xsl:when>
      <xsl:otherwise><xsl:value-of select="$key"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The short name a chemical box of the overview holds. -->
  <xsl:template name="chemical-short">
    <xsl:param name="name"/>
    <xsl:choose>
      <xsl:when test="$name = 'Hydrochloric acid 30 %'">HCl</xsl:when>
      <xsl:when test="$name = 'Sulphuric acid 96 %'">H2SO4</xsl:when>
      <xsl:when test="$name = 'Citric acid 50 %'">Citric</xsl:when>
      <xsl:when test="$name = 'Caustic soda 50 %'">NaOH</xsl:when>
      <xsl:when test="$name = 'Sodium hypochlorite 12.5 %'">NaOCl</xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttype>UF</projecttype>
      <projecttitle><msg>Ultrafiltration</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="water-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:call-template name="design-page"/></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1"><xsl:call-template name="backwash-page"/></xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1"><xsl:call-template name="cleaning-page"/></xsl:if>
      <xsl:variable name="c32"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="32"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c32 = 1"><xsl:call-template name="overview-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information and the module's messages (always printed). -->
  <xsl:template name="project-page">
    <page/>
    <bookmark label="Ultrafiltration" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Element Type'"/>
      <xsl:with-param name="text" select="$sys[@name = 'module.type']/@value"/>
    </xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Net flow'"/><xsl:with-param name="name" select="'flow.rate.net'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Recovery'"/><xsl:with-param name="name" select="'recovery'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="UF" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <!-- The design water: the blend of the feeds, with what the design reads of it. -->
  <xsl:template name="water-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Design water'"/></xsl:call-template>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Water type'"/>
      <xsl:with-param name="text"><xsl:call-template name="water-type"><xsl:with-param name="key" select="$water[@name = 'water.type']/@value"/></xsl:call-template></xsl:with-param>
    </xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Raw flow'"/><xsl:with-param name="detail" select="$water[@name = 'flow.rate']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Temperature'"/><xsl:with-param name="detail" select="$water[@name = 'temp']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Turbidity'"/><xsl:with-param name="detail" select="$water[@name = 'turbidity']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'TSS'"/><xsl:with-param name="detail" select="$water[@name = 'tss']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'TOC'"/><xsl:with-param name="detail" select="$water[@name = 'toc']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'SDI'"/><xsl:with-param name="detail" select="$water[@name = 'sdi']"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'TDS'"/><xsl:with-param name="detail" select="$water[@name = 'tds']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
  </xsl:template>

  <!-- Flows, modules and production with the design picture. -->
  <xsl:template name="design-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Design'"/></xsl:call-template>
    <diagram type="uf_design" x="160" y="45" width="120">
      <xsl:call-template name="parameter"><xsl:with-param name="name" select="'feed'"/><xsl:with-param name="detail" select="$sys[@name = 'flow.rate.feed']"/></xsl:call-template>
    </diagram>
    <setxy x="10" y="40"/>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Water flow'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Raw flow'"/><xsl:with-param name="detail" select="$water[@name = 'flow.rate']"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Feed flow'"/><xsl:with-param name="name" select="'flow.rate.feed'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Net flow'"/><xsl:with-param name="name" select="'flow.rate.net'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Net daily volume'"/><xsl:with-param name="name" select="'flow.rate.net.daily'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'System information'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Elements'"/><xsl:with-param name="name" select="'module.count'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Total filter surface'"/><xsl:with-param name="name" select="'area'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Flux'"/><xsl:with-param name="name" select="'flux'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Normalized flux'"/><xsl:with-param name="name" select="'flux.normalized'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Design temperature'"/><xsl:with-param name="name" select="'design.temperature'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Daily production duration'"/><xsl:with-param name="name" select="'production.duration'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Daily production duration effective'"/><xsl:with-param name="name" select="'production.duration.effective'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Recovery'"/><xsl:with-param name="name" select="'recovery'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Air scour'"/><xsl:with-param name="name" select="'airscour'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Waste water'"/><xsl:with-param name="name" select="'water.rejected'"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="backwash-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Backwash'"/></xsl:call-template>
    <diagram type="uf_backwash" x="160" y="45" width="120">
      <xsl:call-template name="parameter"><xsl:with-param name="name" select="'bw'"/><xsl:with-param name="detail" select="$sys[@name = 'bw.flow.total']"/></xsl:call-template>
    </diagram>
    <setxy x="10" y="40"/>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Backwash frequency'"/><xsl:with-param name="name" select="'bw.frequency'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Valves operation duration'"/><xsl:with-param name="name" select="'bw.valves.operation.duration'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Backwash duration per line'"/><xsl:with-param name="name" select="'bw.duration.per.line'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Backwash pump capacity'"/><xsl:with-param name="name" select="'bw.flow.total'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Concentration for backwash cleaning'"/><xsl:with-param name="name" select="'bw.hypo.concentration.required'"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Hypochlorite dosing pump capacity'"/><xsl:with-param name="name" select="'bw.flow.hypo'"/><xsl:with-param name="prec" select="5"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="cleaning-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Maintenance cleaning'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Maintenance cleaning duration'"/><xsl:with-param name="name" select="'mc.duration'"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Backwash quantity after maintenance cleaning'"/><xsl:with-param name="name" select="'bw.quantity.cleaning'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Chemical storage interval'"/><xsl:with-param name="name" select="'chemical.storage.interval'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:if test="not($seawater)">
      <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Acid injection parameters'"/></xsl:call-template>
      <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Acid'"/><xsl:with-param name="text" select="$sys[@name = 'mc.acid.name']/@value"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Concentration'"/><xsl:with-param name="name" select="'mc.acid.concentration.required'"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Frequency (every x days)'"/><xsl:with-param name="name" select="'mc.acid.frequency'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Acid dosing pump capacity'"/><xsl:with-param name="name" select="'mc.acid.flow'"/><xsl:with-param name="prec" select="5"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Acid tank size for storage interval'"/><xsl:with-param name="name" select="'tank.acid'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
      <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Base injection parameters'"/></xsl:call-template>
      <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Base'"/><xsl:with-param name="text" select="$sys[@name = 'mc.base.name']/@value"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Concentration'"/><xsl:with-param name="name" select="'mc.base.concentration.required'"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Frequency (every x days)'"/><xsl:with-param name="name" select="'mc.base.frequency'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Base dosing pump capacity'"/><xsl:with-param name="name" select="'mc.base.flow'"/><xsl:with-param name="prec" select="5"/></xsl:call-template>
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Base tank size for storage interval'"/><xsl:with-param name="name" select="'tank.base'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Hypochlorite injection parameters'"/></xsl:call-template>
    <xsl:call-template name="text-row"><xsl:with-param name="label" select="'Hypochlorite'"/><xsl:with-param name="text" select="$sys[@name = 'mc.hypo.name']/@value"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Concentration'"/><xsl:with-param name="name" select="'mc.hypo.concentration.required'"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:if test="$seawater">
      <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Frequency (every x days)'"/><xsl:with-param name="name" select="'mc.base.frequency'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Hypochlorite dosing pump capacity'"/><xsl:with-param name="name" select="'mc.hypo.flow'"/><xsl:with-param name="prec" select="5"/></xsl:call-template>
    <xsl:call-template name="sys-row"><xsl:with-param name="label" select="'Hypochlorite tank size for storage interval'"/><xsl:with-param name="name" select="'tank.hypo'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
  </xsl:template>

  <!-- The whole plant: flows, backwash, air scour and the cleaning chemicals. -->
  <xsl:template name="overview-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Overview'"/></xsl:call-template>
    <diagram x="30" y="45" width="230">
      <xsl:attribute name="type">
        <xsl:choose>
          <xsl:when test="$seawater">uf_overview_seawater</xsl:when>
          <xsl:otherwise>uf_overview</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:call-template name="parameter">
        <xsl:with-param name="name" select="'feed'"/>
        <xsl:with-param name="detail" select="$sys[@name = 'flow.rate.feed'][not($seawater)] | $water[@name = 'flow.rate'][$seawater]"/>
      </xsl:call-template>
      <xsl:call-template name="parameter"><xsl:with-param name="name" select="'treated'"/><xsl:with-param name="detail" select="$sys[@name = 'flow.rate.net']"/></xsl:call-template>
      <xsl:call-template name="parameter"><xsl:with-param name="name" select="'airscour'"/><xsl:with-param name="detail" select="$sys[@name = 'airscour']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
      <xsl:if test="not($seawater)">
        <parameter name="acid"><xsl:attribute name="value"><xsl:call-template name="chemical-short"><xsl:with-param name="name" select="$sys[@name = 'mc.acid.name']/@value"/></xsl:call-template></xsl:attribute></parameter>
        <xsl:call-template name="parameter"><xsl:with-param name="name" select="'acidtank'"/><xsl:with-param name="detail" select="$sys[@name = 'tank.acid']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
        <xsl:call-template name="parameter"><xsl:with-param name="name" select="'acidflow'"/><xsl:with-param name="detail" select="$sys[@name = 'mc.acid.flow']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
        <parameter name="base"><xsl:attribute name="value"><xsl:call-template name="chemical-short"><xsl:with-param name="name" select="$sys[@name = 'mc.base.name']/@value"/></xsl:call-template></xsl:attribute></parameter>
        <xsl:call-template name="parameter"><xsl:with-param name="name" select="'basetank'"/><xsl:with-param name="detail" select="$sys[@name = 'tank.base']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
        <xsl:call-template name="parameter"><xsl:with-param name="name" select="'baseflow'"/><xsl:with-param name="detail" select="$sys[@name = 'mc.base.flow']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
      </xsl:if>
      <parameter name="chlorite"><xsl:attribute name="value"><xsl:call-template name="chemical-short"><xsl:with-param name="name" select="$sys[@name = 'mc.hypo.name']/@value"/></xsl:call-template></xsl:attribute></parameter>
      <xsl:call-template name="parameter"><xsl:with-param name="name" select="'chloritetank'"/><xsl:with-param name="detail" select="$sys[@name = 'tank.hypo']"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
      <xsl:call-template name="parameter"><xsl:with-param name="name" select="'chloriteflow'"/><xsl:with-param name="detail" select="$sys[@name = 'mc.hypo.flow']"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    </diagram>
  </xsl:template>
</xsl:stylesheet>
