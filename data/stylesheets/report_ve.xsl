<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a demineralization project: project and messages, water analysis, the
     arrangement with the plant values, the filters with their resins, the regeneration of each
     step, the waste water, costs and the plant drawings. Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="feed" select="$p/liquids/liquid[@id = '0']/details/detail"/>
  <xsl:variable name="ions" select="'na k ca mg nh4 fe2 mn cl so4 hco3 co3 no3 f po4 sio2 co2'"/>

  <!-- Result pages need a designed line (the arrangement chosen). -->
  <xsl:variable name="calculated" select="number($pd[@class = 'project' and @name = 'status']/@value) &gt;= 2"/>

  <xsl:template name="page-chosen">
    <xsl:param name="bit"/>
    <xsl:choose>
      <xsl:when test="$bit &gt; $lastpage">0</xsl:when>
      <xsl:when test="$bit &gt;= 4 and not($calculated)">0</xsl:when>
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

  <!-- The printed name of a value. -->
  <xsl:template name="label-of">
    <xsl:param name="name"/>
    <xsl:choose>
      <xsl:when test="$name = 'qbrutto'">Gross flow rate</xsl:when>
      <xsl:when test="$name = 'lz'">Cycle time</xsl:when>
      <xsl:when test="$name = 'wbrutto'">Gross capacity</xsl:when>
      <xsl:when test="$name = 'qnetto'">Net flow rate</xsl:when>
      <xsl:when test="$name = 'wnetto'">Net capacity</xsl:when>
      <xsl:when test="$name = 'vol.serv.all'">Service water</xsl:when>
      <xsl:when test="$name = 'vol.waste.all'">Waste water</xsl:when>
      <xsl:when test="$name = 'count'">Number of filters</xsl:when>
      <xsl:when test="$name = 'd'">Filter diameter</xsl:when>
      <xsl:when test="$name = 'h.cyl'">Cylindrical height</xsl:when>
      <xsl:when test="$name = 'fa'">Filter area</xsl:when>
      <xsl:when test="$name = 'v'">Filter velocity</xsl:when>
      <xsl:when test="$name = 'dpmax'">Pressure loss</xsl:when>
      <xsl:when test="$name = 'vol.total'">Resin volume</xsl:when>
      <xsl:when test="$name = 'nk'">Operating capacity</xsl:when>
      <xsl:when test="$name = 'ia'">Ionic load</xsl:when>
      <xsl:when test="$name = 'svb'">Specific flow rate</xsl:when>
      <xsl:when test="$name = 'sh.deliver'">Bed depth (resin as delivered)</xsl:when>
      <xsl:when test="$name = 'rb.ges'">Regenerant (100 %)</xsl:when>
      <xsl:when test="$name = 'rmb'">Regeneration level</xsl:when>
      <xsl:when test="$name = 'rb.th'">Regeneration ratio</xsl:when>
      <xsl:when test="$name = 'konz.d'">Concentration as supplied</xsl:when>
      <xsl:when test="$name = 'konz.a1'">Concentration as applied</xsl:when>
      <xsl:when test="$name = 'vol.a1'">Volume as applied</xsl:when>
      <xsl:when test="$name = 't.serv'">Regeneration time</xsl:when>
      <xsl:when test="$name = 'vol.serv'">Service water</xsl:when>
      <xsl:when test="$name = 'vol.waste'">Waste water</xsl:when>
      <xsl:when test="$name = 'c.th'">Hardness</xsl:when>
      <xsl:when test="$name = 'c.na_k_nh4'">Sodium, potassium, ammonium</xsl:when>
      <xsl:when test="$name = 'c.cl'">Chloride</xsl:when>
      <xsl:when test="$name = 'c.so4'">Sulphate</xsl:when>
      <xsl:when test="$name = 'c.hco3'">Hydrogen carbonate</xsl:when>
      <xsl:when test="$name = 'c.sio2'">Silica</xsl:when>
      <xsl:when test="$name = 'c.other.c'">Other cations</xsl:when>
      <xsl:when test="$name = 'c.other.a'">Other anions</xsl:when>
      <xsl:when test="$name = 'cost.system.total'">Total capital cost</xsl:when>
      <xsl:when test="$name = 'cost.op.total'">Operating cost per cycle</xsl:when>
      <xsl:when test="$name = 'cost.oper.annual'">Annual operating cost</xsl:when>
      <xsl:when test="$name = 'cost.npv'">Net present value</xsl:when>
      <xsl:when test="$name = 'cc.watercost'">Capital water cost</xsl:when>
      <xsl:when test="$name = 'op.watercost'">Operating water cost</xsl:when>
      <xsl:when test="$name = 'system.watercost'">Total water cost</xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttype>VE</projecttype>
      <projecttitle><msg>Demineralization</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1"><xsl:call-template name="arrangement-page"/></xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1"><xsl:call-template name="filter-page"/></xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1"><xsl:call-template name="regeneration-page"/></xsl:if>
      <xsl:variable name="c32"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="32"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c32 = 1"><xsl:call-template name="waste-page"/></xsl:if>
      <xsl:variable name="c64"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="64"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c64 = 1 and $pd[@name = 'used' and @class = 'cost']/@value = 'true'"><xsl:call-template name="cost-page"/></xsl:if>
      <xsl:variable name="c128"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="128"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c128 = 1 and $p/plantoverview_xml"><xsl:call-template name="plant-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information and the messages of the calculation (always printed). -->
  <xsl:template name="project-page">
    <page/>
    <bookmark label="Demineralization" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Gross flow rate'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'qbrutto']"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Net flow rate'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'qnetto']"/>
    </xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <!-- The flags are those of the project's own module (the check numbers its messages apart). -->
    <xsl:variable name="mtype" select="$pd[@class = 'project' and @name = 'mtype']/@value"/>
    <notes mtype="{substring('VE', 1, 2 * number(string-length($mtype) = 0))}{$mtype}" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
  </xsl:template>

  <xsl:template name="ion-symbol">
    <xsl:param name="ion"/>
    <xsl:choose>
      <xsl:when test="$ion = 'na'">Na+</xsl:when>
      <xsl:when test="$ion = 'k'">K+</xsl:when>
      <xsl:when test="$ion = 'ca'">Ca2+</xsl:when>
      <xsl:when test="$ion = 'mg'">Mg2+</xsl:when>
      <xsl:when test="$ion = 'nh4'">NH4+</xsl:when>
      <xsl:when test="$ion = 'fe2'">Fe2+</xsl:when>
      <xsl:when test="$ion = 'mn'">Mn2+</xsl:when>
      <xsl:when test="$ion = 'cl'">Cl-</xsl:when>
      <xsl:when test="$ion = 'so4'">SO4 2-</xsl:when>
      <xsl:when test="$ion = 'hco3'">HCO3-</xsl:when>
      <xsl:when test="$ion = 'co3'">CO3 2-</xsl:when>
      <xsl:when test="$ion = 'no3'">NO3-</xsl:when>
      <xsl:when test="$ion = 'f'">F-</xsl:when>
      <xsl:when test="$ion = 'po4'">PO4 3-</xsl:when>
      <xsl:when test="$ion = 'sio2'">SiO2</xsl:when>
      <xsl:when test="$ion = 'co2'">CO2</xsl:when>
      <xsl:otherwise><xsl:value-of select="$ion"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="ion-lines">
    <xsl:param name="list"/>
    <xsl:variable name="ion" select="substring-before(concat(normalize-space($list), ' '), ' ')"/>
    <xsl:if test="$ion != ''">
      <xsl:if test="number($feed[@name = concat($ion, '.meql')]/@value) != 0">
        <cell width="50" height="5" border="B"><xsl:call-template name="ion-symbol"><xsl:with-param name="ion" select="$ion"/></xsl:call-template></cell>
        <cell width="35" height="5" border="B" align="right">
          <xsl:call-template name="number">
            <xsl:with-param name="value" select="number($feed[@name = concat($ion, '.mgl')]/@value)"/>
            <xsl:with-param name="prec" select="2"/>
          </xsl:call-template>
        </cell>
        <cell width="35" height="5" border="B" align="right" ln="1">
          <xsl:call-template name="number">
            <xsl:with-param name="value" select="number($feed[@name = concat($ion, '.meql')]/@value)"/>
            <xsl:with-param name="prec" select="3"/>
          </xsl:call-template>
        </cell>
      </xsl:if>
      <xsl:call-template name="ion-lines">
        <xsl:with-param name="list" select="substring-after(normalize-space($list), ' ')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The water the plant takes in (the blend of its feeds). -->
  <xsl:template name="analysis-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Water analysis'"/></xsl:call-template>
    <cell width="50" height="5" border="B"><msg>Ion</msg></cell>
    <cell width="35" height="5" border="B" align="right">mg/l</cell>
    <cell width="35" height="5" border="B" align="right" ln="1">meq/l</cell>
    <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="$ions"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Feed water properties'"/></xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Temperature'"/>
      <xsl:with-param name="detail" select="$feed[@name = 'temp']"/>
      <xsl:with-param name="prec" select="1"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'pH'"/>
      <xsl:with-param name="detail" select="$feed[@name = 'ph']"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Total dissolved solids'"/>
      <xsl:with-param name="detail" select="$feed[@name = 'tds']"/>
      <xsl:with-param name="prec" select="1"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The resins and processes of the line and its plant values. -->
  <xsl:template name="arrangement-page">
    <xsl:variable name="a" select="$pd[@class = 'arrangement']"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Arrangement'"/></xsl:call-template>
    <xsl:choose>
      <xsl:when test="$a[@name = 'type']/@value = 'MS'">
        <xsl:call-template name="text-row">
          <xsl:with-param name="label" select="'Arrangement'"/>
          <xsl:with-param name="text" select="'SAC / SBA / SAC'"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="text-row">
          <xsl:with-param name="label" select="'Cation step'"/>
          <xsl:with-param name="text" select="concat($a[@name = 'cap.config.c']/@value, '  (', $a[@name = 'cap.process.c']/@value, ')')"/>
        </xsl:call-template>
        <xsl:call-template name="text-row">
          <xsl:with-param name="label" select="'Anion step'"/>
          <xsl:with-param name="text" select="concat($a[@name = 'cap.config.a']/@value, '  (', $a[@name = 'cap.process.a']/@value, ')')"/>
        </xsl:call-template>
        <xsl:if test="$a[@name = 'cap.use.polisher']/@value = 'true'">
          <xsl:call-template name="text-row">
            <xsl:with-param name="label" select="'Polisher step'"/>
            <xsl:with-param name="text" select="concat($a[@name = 'cap.config.p']/@value, '  (', $a[@name = 'cap.process.p']/@value, ')')"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="$a[@name = 'cap.use.decarbonater']/@value = 'true'">
          <xsl:call-template name="row">
            <xsl:with-param name="label" select="'CO2 after Decarbonator'"/>
            <xsl:with-param name="detail" select="$a[@name = 'cap.co2after']"/>
            <xsl:with-param name="prec" select="1"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Plant parameter'"/></xsl:call-template>
    <xsl:for-each select="$pd[@class = 'project' and (@name = 'qbrutto' or @name = 'lz' or @name = 'wbrutto' or @name = 'qnetto' or @name = 'wnetto' or @name = 'vol.serv.all' or @name = 'vol.waste.all')]">
      <xsl:call-template name="row">
        <xsl:with-param name="label"><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></xsl:with-param>
        <xsl:with-param name="detail" select="."/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:call-template name="end-point"/>
  </xsl:template>

  <!-- The product quality the design reaches (the permissible end point of its resins) beside the
       end point requested, as the resins page shows them: the line's first step holds the
       conductivity and resistivity, its anion step (the second) the silica. -->
  <xsl:template name="end-point">
    <xsl:variable name="sd" select="$p/steps/step[1]/details/detail"/>
    <xsl:variable name="ad" select="$p/steps/step[2]/details/detail"/>
    <xsl:if test="$sd[@name = 'wqlf' or @name = 'wqlf.info']">
      <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Product water quality'"/></xsl:call-template>
      <cell width="80" height="5" border="B"> </cell>
      <cell width="35" height="5" border="B" align="right"><msg>Permissible limit</msg></cell>
      <cell width="35" height="5" border="B" align="right"><msg>Requested</msg></cell>
      <cell width="25" height="5" border="B" ln="1"> </cell>
      <xsl:call-template name="end-point-row">
        <xsl:with-param name="label" select="'Conductivity'"/>
        <xsl:with-param name="permissible" select="$sd[@name = 'wqlf.info']"/>
        <xsl:with-param name="requested" select="$sd[@name = 'wqlf']"/>
      </xsl:call-template>
      <xsl:call-template name="end-point-row">
        <xsl:with-param name="label" select="'Resistivity'"/>
        <xsl:with-param name="permissible" select="$sd[@name = 'wqws.info']"/>
        <xsl:with-param name="requested" select="$sd[@name = 'wqws']"/>
      </xsl:call-template>
      <xsl:if test="number($ad[@name = 'wqsio2']/@value) &gt; 0 or number($ad[@name = 'wqsio2.info']/@value) &gt; 0">
        <xsl:call-template name="end-point-row">
          <xsl:with-param name="label" select="'Silica'"/>
          <xsl:with-param name="permissible" select="$ad[@name = 'wqsio2.info']"/>
          <xsl:with-param name="requested" select="$ad[@name = 'wqsio2']"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template name="end-point-row">
    <xsl:param name="label"/>
    <xsl:param name="permissible"/>
    <xsl:param name="requested"/>
    <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:for-each select="$permissible"><xsl:call-template name="significant"><xsl:with-param name="value" select="@value"/></xsl:call-template></xsl:for-each>
    </cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:for-each select="$requested"><xsl:call-template name="significant"><xsl:with-param name="value" select="@value"/></xsl:call-template></xsl:for-each>
    </cell>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="($requested | $permissible)[1]/@unit"/></xsl:call-template>
    </cell>
  </xsl:template>

  <!-- Each filter with its vessel and the resins of its compartments. -->
  <xsl:template name="filter-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Filter design'"/></xsl:call-template>
    <!-- Only the filters the line has: those holding a resin. -->
    <xsl:for-each select="$p//filters/filter[.//components/component/details/detail[@name = 'resin.name' and string-length(@value) &gt; 0]]">
      <xsl:variable name="fd" select="details/detail"/>
      <xsl:call-template name="subheading">
        <xsl:with-param name="text" select="concat('Filter', ' ', position())"/>
      </xsl:call-template>
      <xsl:for-each select="$fd[@name = 'count' or @name = 'd' or @name = 'h.cyl' or @name = 'fa' or @name = 'v' or @name = 'dpmax']">
        <xsl:call-template name="row">
          <xsl:with-param name="label"><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></xsl:with-param>
          <xsl:with-param name="detail" select="."/>
          <!-- Counts and lengths in whole numbers (mm), areas, velocities and pressure drops to 2 decimals. -->
          <xsl:with-param name="prec"><xsl:choose><xsl:when test="@name = 'count' or @name = 'd' or @name = 'h.cyl'">0</xsl:when><xsl:otherwise>2</xsl:otherwise></xsl:choose></xsl:with-param>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select=".//components/component/details[detail[@name = 'resin.name' and string-length(@value) &gt; 0]]">
        <xsl:call-template name="text-row">
          <xsl:with-param name="label" select="'Resin'"/>
          <xsl:with-param name="text" select="detail[@name = 'resin.name']/@value"/>
        </xsl:call-template>
        <xsl:for-each select="detail[@name = 'vol.total' or @name = 'nk' or @name = 'ia' or @name = 'svb' or @name = 'sh.deliver']">
          <xsl:call-template name="row">
            <xsl:with-param name="label"><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></xsl:with-param>
            <xsl:with-param name="detail" select="."/>
            <!-- Volumes (l) and bed depths (mm) in whole numbers. -->
            <xsl:with-param name="prec"><xsl:choose><xsl:when test="@name = 'vol.total' or @name = 'sh.deliver'">0</xsl:when><xsl:otherwise>2</xsl:otherwise></xsl:choose></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- The regenerant and the regeneration of each step. -->
  <xsl:template name="regeneration-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Regeneration'"/></xsl:call-template>
    <xsl:for-each select="$p/steps/step">
      <xsl:variable name="sd" select="details/detail"/>
      <xsl:call-template name="subheading">
        <xsl:with-param name="text" select="concat($sd[@name = 'type']/@value, ': ', $sd[@name = 'rm']/@value)"/>
      </xsl:call-template>
      <xsl:for-each select="$sd[@name = 'rb.ges' or @name = 'rmb' or @name = 'rb.th' or @name = 'konz.d' or @name = 'konz.a1' or @name = 'vol.a1' or @name = 't.serv' or @name = 'vol.serv' or @name = 'vol.waste']">
        <xsl:call-template name="row">
          <xsl:with-param name="label"><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></xsl:with-param>
          <xsl:with-param name="detail" select="."/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- What the regeneration drains: loads and concentrations of the line's waste water. -->
  <xsl:template name="waste-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Waste water'"/></xsl:call-template>
    <xsl:variable name="multistep" select="$pd[@class = 'arrangement' and @name = 'type']/@value = 'MS'"/>
    <!-- A cation-anion line drains one waste water: its cation step carries the concentrations of
         the whole line, which belong to the line's whole waste water volume. A multistep
         vessel's chambers each drain their own. -->
    <xsl:if test="not($multistep)">
      <xsl:for-each select="($p/steps/step[details/detail[@name = 'c.cl' and number(@value) != 0]])[1]">
        <xsl:for-each select="details/detail[starts-with(@name, 'c.')]">
          <xsl:call-template name="row">
            <xsl:with-param name="label"><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></xsl:with-param>
            <xsl:with-param name="detail" select="."/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="'Waste water'"/>
          <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'vol.waste.all']"/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:if>
    <xsl:for-each select="$p/steps/step[$multistep and details/detail[@name = 'c.cl' and number(@value) != 0]]">
      <!-- Each chamber's waste water under the step's own heading. -->
      <xsl:variable name="sd" select="details/detail"/>
      <xsl:call-template name="subheading">
        <xsl:with-param name="text" select="concat($sd[@name = 'type']/@value, ': ', $sd[@name = 'rm']/@value)"/>
      </xsl:call-template>
      <xsl:for-each select="details/detail[starts-with(@name, 'c.') or @name = 'vol.waste']">
        <xsl:call-template name="row">
          <xsl:with-param name="label"><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></xsl:with-param>
          <xsl:with-param name="detail" select="."/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="cost-page">
    <xsl:variable name="c" select="$pd[@class = 'cost']"/>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cost'"/></xsl:call-template>
    <!-- Money in whole units grouped as the page shows it, water costs with three decimals; each
         in the project's currency and per the unit of water of the printout. -->
    <xsl:for-each select="$c[@name = 'cost.system.total' or @name = 'cost.op.total' or @name = 'cost.oper.annual' or @name = 'cost.npv' or @name = 'cc.watercost' or @name = 'op.watercost' or @name = 'system.watercost']">
      <cell width="80" height="5" border="B"><msg><xsl:call-template name="label-of"><xsl:with-param name="name" select="@name"/></xsl:call-template></msg></cell>
      <cell width="35" height="5" border="B" align="right">
        <xsl:choose>
          <xsl:when test="contains(@name, 'watercost')">
            <xsl:call-template name="value">
              <xsl:with-param name="value" select="@value"/>
              <xsl:with-param name="unit" select="@unit"/>
              <xsl:with-param name="prec" select="3"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="money"><xsl:with-param name="value" select="number(@value) * number($currencyrate)"/></xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </cell>
      <cell width="25" height="5" border="B" ln="1">
        <xsl:text> </xsl:text>
        <xsl:call-template name="unit"><xsl:with-param name="unit" select="@unit"/></xsl:call-template>
      </cell>
    </xsl:for-each>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Currency'"/>
      <xsl:with-param name="text" select="$currencycode"/>
    </xsl:call-template>
    <xsl:call-template name="cost-extra"/>
  </xsl:template>

  <!-- What a report derived from this one adds to the cost page. -->
  <xsl:template name="cost-extra"/>

  <xsl:template name="plant-page">
    <xsl:for-each select="$p/plantoverview_xml">
      <page/>
      <xsl:call-template name="heading"><xsl:with-param name="text" select="'Plant overview'"/></xsl:call-template>
      <setxy x="10" y="45"/>
      <xsl:apply-templates select="."/>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
