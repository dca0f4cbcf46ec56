<?xml version="1.0" encoding="UTF-8"?>
<!-- Design report of a reverse-osmosis project: project and messages, feed water analysis,
     system design with power, pass details with streams, stages and elements, scaling,
     post-treatment, costs and the plant drawing. Input: root "zuvuvuz" holding "project". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_common.xsl"/>
  <!-- Not indented: a cell holding a <msg> must not get white space of its own. -->
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The summary report narrows this to its first pages. -->
  <xsl:variable name="lastpage" select="256"/>

  <xsl:variable name="p" select="/zuvuvuz/project"/>
  <xsl:variable name="pd" select="$p/details/detail"/>
  <xsl:variable name="feed" select="$p/liquids/liquid[@id = '0']/details/detail"/>

  <xsl:variable name="ions-cation" select="'na k ca mg sr ba nh4 fe2 mn al'"/>
  <xsl:variable name="ions-anion" select="'cl so4 hco3 co3 no3 f po4 br'"/>

  <!-- Result pages need a calculated project (the page list's state 1); the page selection
       keeps their bits even when it shows them unavailable. -->
  <xsl:variable name="calculated" select="number($pd[@class = 'project' and @name = 'status']/@value) &gt;= 1"/>
  <!-- The stored design belongs to the feed water only once the design page has calculated it
       (status 2 and above): a change of the analysis takes the project back to 1, and until the
       design page is opened again the stored streams, stages and pressures are those of the
       earlier feed and are not printed as the design's. -->
  <xsl:variable name="designed" select="number($pd[@class = 'project' and @name = 'status']/@value) &gt;= 2"/>

  <xsl:template name="not-designed">
    <cell width="0" height="5" ln="1"><msg>The design has not been calculated for the current feed water. Open the design page to calculate it.</msg></cell>
  </xsl:template>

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

  <!-- The plant has a second pass: the analysis table adds the final permeate, the permeate of
       the last pass with its blend (stream 5), which is the water the second pass is built for. -->
  <xsl:variable name="two-pass" select="count($p/passes/pass) &gt; 1"/>
  <xsl:variable name="final-streams" select="$p/passes/pass[last()]/streams/stream[$designed]"/>

  <!-- One ion line of the analysis table: feed, concentrate and permeate of the first pass, and
       with a second pass the final permeate. -->
  <xsl:template name="ion-line">
    <xsl:param name="ion"/>
    <xsl:param name="label"/>
    <xsl:param name="suffix" select="'.mgl'"/>
    <xsl:variable name="streams" select="$p/passes/pass[1]/streams/stream[$designed]"/>
    <xsl:variable name="w"><xsl:choose><xsl:when test="$two-pass">45</xsl:when><xsl:otherwise>35</xsl:otherwise></xsl:choose></xsl:variable>
    <cell width="{50 - 20 * number($two-pass)}" height="5" border="B"><xsl:value-of select="$label"/></cell>
    <xsl:call-template name="ion-cell">
      <xsl:with-param name="detail" select="$feed[@name = concat($ion, $suffix)]"/>
      <xsl:with-param name="width" select="30"/>
    </xsl:call-template>
    <xsl:call-template name="ion-cell">
      <xsl:with-param name="detail" select="$feed[@name = concat($ion, '.meql')]"/>
      <xsl:with-param name="width" select="30"/>
    </xsl:call-template>
    <xsl:call-template name="ion-cell">
      <xsl:with-param name="detail" select="$streams[@id = '3']/details/detail[@name = concat($ion, $suffix)]"/>
      <xsl:with-param name="width" select="$w"/>
    </xsl:call-template>
    <xsl:call-template name="ion-cell">
      <xsl:with-param name="detail" select="$streams[@id = '4']/details/detail[@name = concat($ion, $suffix)]"/>
      <xsl:with-param name="width" select="$w"/>
    </xsl:call-template>
    <xsl:if test="$two-pass">
      <xsl:call-template name="ion-cell">
        <xsl:with-param name="detail" select="$final-streams[@id = '5']/details/detail[@name = concat($ion, $suffix)]"/>
        <xsl:with-param name="width" select="$w"/>
      </xsl:call-template>
    </xsl:if>
    <ln height="5"/>
  </xsl:template>

  <!-- The sodium or chloride the ion balance added to the typed feed: the design, the TDS and
       the concentrate were calculated with it, so the feed column prints it beside the typed
       ions, as the analysis page shows it; the streams hold it in their own sodium or chloride. -->
  <xsl:template name="balance-line">
    <xsl:param name="ion"/>
    <xsl:param name="label"/>
    <xsl:if test="number($feed[@name = concat($ion, '.plus.mgl')]/@value) &gt; 0">
      <cell width="{50 - 20 * number($two-pass)}" height="5" border="B"><xsl:value-of select="$label"/></cell>
      <xsl:call-template name="ion-cell">
        <xsl:with-param name="detail" select="$feed[@name = concat($ion, '.plus.mgl')]"/>
        <xsl:with-param name="width" select="30"/>
      </xsl:call-template>
      <xsl:call-template name="ion-cell">
        <xsl:with-param name="detail" select="$feed[@name = concat($ion, '.plus.meql')]"/>
        <xsl:with-param name="width" select="30"/>
      </xsl:call-template>
      <xsl:variable name="w"><xsl:choose><xsl:when test="$two-pass">135</xsl:when><xsl:otherwise>70</xsl:otherwise></xsl:choose></xsl:variable>
      <cell width="{$w}" height="5" border="B" ln="1"> </cell>
    </xsl:if>
  </xsl:template>

  <xsl:template name="ion-cell">
    <xsl:param name="detail"/>
    <xsl:param name="width" select="35"/>
    <cell width="{$width}" height="5" border="B" align="right">
      <xsl:call-template name="value">
        <xsl:with-param name="value" select="$detail/@value"/>
        <xsl:with-param name="unit" select="$detail/@unit"/>
        <xsl:with-param name="prec" select="3"/>
      </xsl:call-template>
    </cell>
  </xsl:template>

  <xsl:template name="ion-symbol">
    <xsl:param name="ion"/>
    <xsl:choose>
      <xsl:when test="$ion = 'na'">Na+</xsl:when>
      <xsl:when test="$ion = 'k'">K+</xsl:when>
      <xsl:when test="$ion = 'ca'">Ca2+</xsl:when>
      <xsl:when test="$ion = 'mg'">Mg2+</xsl:when>
      <xsl:when test="$ion = 'sr'">Sr2+</xsl:when>
      <xsl:when test="$ion = 'ba'">Ba2+</xsl:when>
      <xsl:when test="$ion = 'nh4'">NH4+</xsl:when>
      <xsl:when test="$ion = 'fe2'">Fe2+</xsl:when>
      <xsl:when test="$ion = 'mn'">Mn2+</xsl:when>
      <xsl:when test="$ion = 'al'">Al3+</xsl:when>
      <xsl:when test="$ion = 'cl'">Cl-</xsl:when>
      <xsl:when test="$ion = 'so4'">SO4 2-</xsl:when>
      <xsl:when test="$ion = 'hco3'">HCO3-</xsl:when>
      <xsl:when test="$ion = 'co3'">CO3 2-</xsl:when>
      <xsl:when test="$ion = 'no3'">NO3-</xsl:when>
      <xsl:when test="$ion = 'f'">F-</xsl:when>
      <xsl:when test="$ion = 'po4'">PO4 3-</xsl:when>
      <xsl:when test="$ion = 'br'">Br-</xsl:when>
      <xsl:otherwise><xsl:value-of select="$ion"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="ion-lines">
    <xsl:param name="list"/>
    <xsl:variable name="ion" select="substring-before(concat(normalize-space($list), ' '), ' ')"/>
    <xsl:if test="$ion != ''">
      <xsl:if test="number($feed[@name = concat($ion, '.mgl')]/@value) != 0">
        <xsl:call-template name="ion-line">
          <xsl:with-param name="ion" select="$ion"/>
          <xsl:with-param name="label"><xsl:call-template name="ion-symbol"><xsl:with-param name="ion" select="$ion"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="ion-lines">
        <xsl:with-param name="list" select="substring-after(normalize-space($list), ' ')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="/">
    <report>
      <projecttype>RO</projecttype>
      <projecttitle><msg>Reverse osmosis</msg></projecttitle>
      <xsl:call-template name="project-page"/>
      <xsl:variable name="c2"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="2"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c2 = 1"><xsl:call-template name="analysis-page"/></xsl:if>
      <xsl:variable name="c4"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="4"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c4 = 1">
        <xsl:choose>
          <xsl:when test="$designed"><xsl:call-template name="design-page"/></xsl:when>
          <xsl:otherwise>
            <page/>
            <xsl:call-template name="heading"><xsl:with-param name="text" select="'System design'"/></xsl:call-template>
            <xsl:call-template name="not-designed"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
      <xsl:variable name="c8"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="8"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c8 = 1">
        <xsl:for-each select="$p/passes/pass[$designed]"><xsl:call-template name="pass-page"/></xsl:for-each>
        <xsl:if test="not($designed)">
          <page/>
          <xsl:call-template name="heading"><xsl:with-param name="text" select="'Pass details'"/></xsl:call-template>
          <xsl:call-template name="not-designed"/>
        </xsl:if>
      </xsl:if>
      <xsl:variable name="c16"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="16"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c16 = 1">
        <xsl:choose>
          <xsl:when test="$designed"><xsl:call-template name="stage-page"/></xsl:when>
          <xsl:otherwise>
            <page/>
            <xsl:call-template name="heading"><xsl:with-param name="text" select="'Stage and element details'"/></xsl:call-template>
            <xsl:call-template name="not-designed"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
      <xsl:variable name="c32"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="32"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c32 = 1"><xsl:call-template name="scaling-page"/></xsl:if>
      <xsl:variable name="c64"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="64"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c64 = 1"><xsl:call-template name="posttreatment-page"/></xsl:if>
      <xsl:variable name="c128"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="128"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c128 = 1 and $pd[@name = 'used' and @class = 'cost']/@value = 'true'">
        <!-- Every change of analysis, design, power or post-treatment lowers the status below 5,
             and only the cost page calculates the costs again: until then the stored costs
             belong to an earlier design and are not printed as the design's. -->
        <xsl:choose>
          <xsl:when test="number($pd[@class = 'project' and @name = 'status']/@value) &gt;= 5"><xsl:call-template name="cost-page"/></xsl:when>
          <xsl:otherwise>
            <page/>
            <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cost'"/></xsl:call-template>
            <cell width="0" height="5" ln="1"><msg>The costs have not been calculated for the current design. Open the cost page to calculate them.</msg></cell>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
      <xsl:variable name="c256"><xsl:call-template name="page-chosen"><xsl:with-param name="bit" select="256"/></xsl:call-template></xsl:variable>
      <xsl:if test="$c256 = 1 and $p/plantoverview_xml"><xsl:call-template name="plant-page"/></xsl:if>
    </report>
  </xsl:template>

  <!-- Project information and the messages of the calculation (always printed). -->
  <xsl:template name="project-page">
    <page/>
    <bookmark label="Reverse osmosis" level="0" position="30"/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Project information'"/></xsl:call-template>
    <xsl:call-template name="project-name-rows"/>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Membrane elements'"/>
      <xsl:with-param name="text" select="$pd[@name = 'element.list']/@value"/>
    </xsl:call-template>
    <!-- The feed of the design as calculated; the analysis's flow before the first design and
         while the design belongs to an earlier feed. -->
    <xsl:variable name="designfeed" select="$p/passes/pass[@id = '1']/details/detail[@name = 'flow.feed.raw']"/>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Feed flow'"/>
      <xsl:with-param name="detail" select="$designfeed[$designed and number(@value) &gt; 0] | $feed[@name = 'flow.rate'][not($designed and number($designfeed/@value) &gt; 0)]"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'System recovery'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'arrangement' and @name = 'recovery.rate']"/>
      <xsl:with-param name="prec" select="1"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Concentrate flow'"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'flow.waste.total'][$designed]"/>
    </xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Messages'"/></xsl:call-template>
    <notes mtype="RO" flags1="{$pd[@name = 'msg.flags.1']/@value}" flags2="{$pd[@name = 'msg.flags.2']/@value}"/>
    <xsl:call-template name="saturation-lines"/>
  </xsl:template>

  <!-- Below the saturation message, the concentrate values over their limit that raised it, in
       the words of the design page's message, and those of them that acid does not lower: the
       message's advice to adjust the pH alone would mislead for barium sulphate. -->
  <xsl:template name="saturation-lines">
    <xsl:variable name="active" select="floor(number($pd[@name = 'msg.flags.1']/@value) div 256) mod 2 = 1"/>
    <xsl:variable name="over"><xsl:call-template name="saturation-names"/></xsl:variable>
    <xsl:variable name="acid-proof"><xsl:call-template name="saturation-names"><xsl:with-param name="acid-proof" select="true()"/></xsl:call-template></xsl:variable>
    <xsl:if test="$active and string-length($over) &gt; 2">
      <cell width="4" height="5"> </cell>
      <cell width="75" height="5"><msg>Saturation values exceeded:</msg></cell>
      <cell width="0" height="5" ln="1"><xsl:value-of select="substring($over, 1, string-length($over) - 2)"/></cell>
      <xsl:if test="string-length($acid-proof) &gt; 2">
        <cell width="4" height="5"> </cell>
        <cell width="75" height="5"><msg>Not lowered by adjusting the pH:</msg></cell>
        <cell width="0" height="5" ln="1"><xsl:value-of select="substring($acid-proof, 1, string-length($acid-proof) - 2)"/></cell>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- "name, " for each value in the overview's order whose concentrate (stream 3) is over its
       limit in a pass where it raises the message: the LSI and CCPP on pass 2, the S&DSI on
       pass 1, the rest on both. With acid-proof only the sulphates and the fluoride, whose saturation the pH does not move
       (the silica limit moves with the pH, either way). -->
  <xsl:template name="saturation-names">
    <xsl:param name="acid-proof" select="false()"/>
    <xsl:variable name="two" select="number($pd[@class = 'arrangement' and @name = 'pass.count']/@value) &gt;= 2"/>
    <xsl:variable name="s1" select="$p/passes/pass[@id = '1']/streams/stream[@id = '3']/details/detail"/>
    <xsl:variable name="s2" select="$p/passes/pass[@id = '2'][$two]/streams/stream[@id = '3']/details/detail"/>
    <xsl:if test="not($acid-proof) and number($s2[@name = 'lsi']/@rangeflag) &gt; 0">LSI, </xsl:if>
    <xsl:if test="not($acid-proof) and number($s1[@name = 'sdsi']/@rangeflag) &gt; 0">S&amp;DSI, </xsl:if>
    <xsl:if test="not($acid-proof) and number($s2[@name = 'ccpp']/@rangeflag) &gt; 0">CCPP, </xsl:if>
    <xsl:if test="not($acid-proof) and ($s1 | $s2)[@name = 'ca3po42'][number(@rangeflag) &gt; 0]">Ca3(PO4)2, </xsl:if>
    <xsl:if test="($s1 | $s2)[@name = 'caso4'][number(@rangeflag) &gt; 0]">CaSO4, </xsl:if>
    <xsl:if test="($s1 | $s2)[@name = 'baso4'][number(@rangeflag) &gt; 0]">BaSO4, </xsl:if>
    <xsl:if test="($s1 | $s2)[@name = 'srso4'][number(@rangeflag) &gt; 0]">SrSO4, </xsl:if>
    <xsl:if test="not($acid-proof) and ($s1 | $s2)[@name = 'sio2'][number(@rangeflag) &gt; 0]">SiO2, </xsl:if>
    <xsl:if test="($s1 | $s2)[@name = 'caf2'][number(@rangeflag) &gt; 0]">CaF2, </xsl:if>
    <xsl:if test="not($acid-proof) and ($s1 | $s2)[@name = 'mgoh2'][number(@rangeflag) &gt; 0]">Mg(OH)2, </xsl:if>
  </xsl:template>

  <xsl:template name="analysis-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Feed water analysis'"/></xsl:call-template>
    <xsl:choose>
      <xsl:when test="$two-pass">
        <cell width="30" height="5" border="B"><msg>Ion</msg></cell>
        <cell width="30" height="5" border="B" align="right"><msg>Feed</msg></cell>
        <cell width="30" height="5" border="B" align="right">meq/l</cell>
        <cell width="45" height="5" border="B" align="right"><msg>Concentrate pass 1</msg></cell>
        <cell width="45" height="5" border="B" align="right"><msg>Permeate pass 1</msg></cell>
        <cell width="45" height="5" border="B" align="right" ln="1"><msg>Final permeate</msg></cell>
        <cell width="30" height="5" border="B"> </cell>
        <cell width="30" height="5" border="B" align="right">mg/l</cell>
        <cell width="30" height="5" border="B" align="right">meq/l</cell>
        <cell width="45" height="5" border="B" align="right">mg/l</cell>
        <cell width="45" height="5" border="B" align="right">mg/l</cell>
        <cell width="45" height="5" border="B" align="right" ln="1">mg/l</cell>
      </xsl:when>
      <xsl:otherwise>
        <cell width="50" height="5" border="B"><msg>Ion</msg></cell>
        <cell width="30" height="5" border="B" align="right"><msg>Feed</msg></cell>
        <cell width="30" height="5" border="B" align="right">meq/l</cell>
        <cell width="35" height="5" border="B" align="right"><msg>Concentrate</msg></cell>
        <cell width="35" height="5" border="B" align="right" ln="1"><msg>Permeate</msg></cell>
        <cell width="50" height="5" border="B"> </cell>
        <cell width="30" height="5" border="B" align="right">mg/l</cell>
        <cell width="30" height="5" border="B" align="right">meq/l</cell>
        <cell width="35" height="5" border="B" align="right">mg/l</cell>
        <cell width="35" height="5" border="B" align="right" ln="1">mg/l</cell>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="$ions-cation"/></xsl:call-template>
    <xsl:call-template name="balance-line"><xsl:with-param name="ion" select="'na'"/><xsl:with-param name="label" select="'+ Na'"/></xsl:call-template>
    <xsl:call-template name="ion-lines"><xsl:with-param name="list" select="$ions-anion"/></xsl:call-template>
    <xsl:call-template name="balance-line"><xsl:with-param name="ion" select="'cl'"/><xsl:with-param name="label" select="'+ Cl'"/></xsl:call-template>
    <xsl:if test="number($feed[@name = 'sio2.mgl']/@value) != 0">
      <xsl:call-template name="ion-line">
        <xsl:with-param name="ion" select="'sio2'"/>
        <xsl:with-param name="label" select="'SiO2'"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:if test="number($feed[@name = 'b.mgl']/@value) != 0">
      <xsl:call-template name="ion-line">
        <xsl:with-param name="ion" select="'b'"/>
        <xsl:with-param name="label" select="'B'"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:call-template name="ion-line">
      <xsl:with-param name="ion" select="'tds'"/>
      <xsl:with-param name="suffix" select="''"/>
      <xsl:with-param name="label" select="'TDS'"/>
    </xsl:call-template>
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
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Conductivity at 25 °C'"/>
      <xsl:with-param name="detail" select="$feed[@name = 'cond25']"/>
      <xsl:with-param name="prec" select="0"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Osmotic pressure'"/>
      <xsl:with-param name="detail" select="$feed[@name = 'p.osmotic']"/>
      <xsl:with-param name="prec" select="1"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Silt density index'"/>
      <xsl:with-param name="detail" select="$feed[@name = 'sdi']"/>
      <xsl:with-param name="prec" select="1"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The system: overview diagram, passes side by side, power. -->
  <xsl:template name="design-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'System design'"/></xsl:call-template>
    <diagram type="overview" x="20" y="40" width="200">
      <parameter name="pass.count" value="{count($p/passes/pass)}"/>
      <xsl:for-each select="$p/passes/pass">
        <xsl:variable name="n" select="position()"/>
        <xsl:variable name="d" select="details/detail"/>
        <parameter pass="{$n}" name="permeate.blending" value="{$d[@name = 'blending.perm']/@value}"/>
        <parameter pass="{$n}" name="permeate.recirculation" value="{$d[@name = 'recirculation.perm']/@value}"/>
        <parameter pass="{$n}" name="concentrate.recirculation" value="{$d[@name = 'recirculation.conc']/@value}"/>
        <parameter pass="{$n}" name="concentrate.recirculation.local" value="{$d[@name = 'recirculation.conc.local']/@value}"/>
        <parameter pass="{$n}" name="interpass.recirculation" value="{$d[@name = 'recirculation.interpass']/@value}"/>
        <parameter pass="{$n}" name="partial" value="{$d[@name = 'partial']/@value}"/>
        <parameter pass="{$n}" name="split.partial" value="{$d[@name = 'split.partial']/@value}"/>
        <parameter pass="{$n}" name="adjust.ph" value="{$d[@name = 'adjust.ph']/@value}"/>
        <parameter pass="{$n}" name="chemical" value="{$d[@name = 'chemical']/@value}"/>
      </xsl:for-each>
    </diagram>
    <setxy x="10" y="120"/>
    <cell width="120" height="5" border="B"><msg>Pass</msg></cell>
    <xsl:for-each select="$p/passes/pass">
      <cell width="35" height="5" border="B" align="right"><xsl:value-of select="@id"/></cell>
    </xsl:for-each>
    <ln height="5"/>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Feed flow'"/><xsl:with-param name="name" select="'flow.feed'"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Permeate flow'"/><xsl:with-param name="name" select="'flow.perm.final'"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Concentrate flow'"/><xsl:with-param name="name" select="'flow.conc.final'"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Recovery'"/><xsl:with-param name="name" select="'recovery.achieved'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Feed pressure'"/><xsl:with-param name="name" select="'pressure.feed'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Concentrate pressure'"/><xsl:with-param name="name" select="'pressure.conc'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Average flux'"/><xsl:with-param name="name" select="'flux.perm.avg'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Number of elements'"/><xsl:with-param name="name" select="'element.count.total'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Power'"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'High-pressure pump discharge pressure'"/><xsl:with-param name="name" select="'hpp.pressure.discharge'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'High-pressure pump motor load'"/><xsl:with-param name="name" select="'hpp.motor.load'"/></xsl:call-template>
    <xsl:call-template name="pass-columns"><xsl:with-param name="label" select="'Specific energy of the pump per m3 of pump flow'"/><xsl:with-param name="name" select="'hpp.power.consumpt'"/><xsl:with-param name="prec" select="3"/></xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Total power'"/>
      <xsl:with-param name="width" select="120"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'power.total']"/>
    </xsl:call-template>
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="'Specific energy consumption per m3 of product water'"/>
      <xsl:with-param name="width" select="120"/>
      <xsl:with-param name="detail" select="$pd[@class = 'project' and @name = 'power.consumpt']"/>
      <xsl:with-param name="prec" select="3"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="pass-columns">
    <xsl:param name="label"/>
    <xsl:param name="name"/>
    <xsl:param name="prec" select="2"/>
    <xsl:variable name="first" select="$p/passes/pass[1]/details/detail[@name = $name]"/>
    <cell width="120" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <xsl:for-each select="$p/passes/pass">
      <cell width="35" height="5" border="B" align="right">
        <xsl:call-template name="value">
          <xsl:with-param name="value" select="details/detail[@name = $name]/@value"/>
          <xsl:with-param name="unit" select="details/detail[@name = $name]/@unit"/>
          <xsl:with-param name="prec" select="$prec"/>
        </xsl:call-template>
      </cell>
    </xsl:for-each>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="$first/@unit"/></xsl:call-template>
    </cell>
  </xsl:template>

  <!-- One pass: its flow sheet and its streams. -->
  <xsl:template name="pass-page">
    <xsl:variable name="d" select="details/detail"/>
    <page/>
    <bookmark label="Pass details" level="1" position="30"/>
    <setxy x="10" y="32"/>
    <cell width="40" height="8"><msg>Pass</msg></cell>
    <cell width="20" height="8" ln="1"><xsl:value-of select="@id"/></cell>
    <diagram type="pass" x="20" y="40" width="180">
      <parameter name="stage.count" value="{$d[@name = 'stage.count']/@value}"/>
      <parameter name="throttling.perm" value="{$d[@name = 'throttling.perm']/@value}"/>
      <!-- The stages with a throttle in their permeate line, one bit a stage (stage 1: 1). -->
      <parameter name="throttling.stages" value="{$d[@name = 'throttling.stages']/@value}"/>
      <!-- The pass stores "BP" (booster pumps), "HT" (turbocharger) or "IB" (isobaric device);
           the diagram draws boosters, a turbine-driven booster or the isobaric exchanger. -->
      <xsl:variable name="erd" select="string($d[@name = 'erd.type']/@value)"/>
      <xsl:choose>
        <xsl:when test="$erd = 'IB'"><parameter name="erd.type" value="ISOBARIC"/></xsl:when>
        <xsl:when test="$erd = 'HT'">
          <parameter name="erd.type" value="TURBO"/>
          <parameter name="erd.bp.stage" value="{$d[@name = 'erd.ht.stage']/@value}"/>
        </xsl:when>
        <xsl:otherwise><parameter name="erd.type" value="NO"/></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="$erd = 'BP'">
        <parameter name="booster" value="true"/>
        <parameter name="booster.stage" value="{$d[@name = 'erd.bp.stage']/@value}"/>
        <parameter name="booster2" value="{$d[@name = 'erd.bp2.use']/@value}"/>
        <parameter name="booster2.stage" value="{$d[@name = 'erd.bp2.stage']/@value}"/>
      </xsl:if>
      <parameter name="blending.perm" value="{$d[@name = 'blending.perm']/@value}"/>
      <parameter name="recirculation.perm" value="{$d[@name = 'recirculation.perm']/@value}"/>
      <parameter name="recirculation.conc" value="{$d[@name = 'recirculation.conc']/@value}"/>
      <parameter name="recirculation.conc.local" value="{$d[@name = 'recirculation.conc.local']/@value}"/>
      <parameter name="recirculation.interpass" value="{$d[@name = 'recirculation.interpass']/@value}"/>
      <parameter name="partial" value="{$d[@name = 'partial']/@value}"/>
      <parameter name="split.partial" value="{$d[@name = 'split.partial']/@value}"/>
    </diagram>
    <setxy x="10" y="118"/>
    <cell width="0" height="6" ln="1"><msg>Streams</msg></cell>
    <cell width="50" height="5" border="B"> </cell>
    <cell width="35" height="5" border="B" align="right"><msg>Feed</msg></cell>
    <cell width="35" height="5" border="B" align="right"><msg>Concentrate</msg></cell>
    <cell width="35" height="5" border="B" align="right"><msg>Permeate</msg></cell>
    <cell width="35" height="5" border="B" align="right" ln="1"><msg>Product</msg></cell>
    <xsl:variable name="streams" select="streams/stream"/>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Flow'"/><xsl:with-param name="name" select="'flow'"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Total dissolved solids'"/><xsl:with-param name="name" select="'tds'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Conductivity'"/><xsl:with-param name="name" select="'cond'"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'pH'"/><xsl:with-param name="name" select="'ph'"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Osmotic pressure'"/><xsl:with-param name="name" select="'p.osmotic'"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Sodium'"/><xsl:with-param name="name" select="'na.mgl'"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Chloride'"/><xsl:with-param name="name" select="'cl.mgl'"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
    <xsl:call-template name="stream-line"><xsl:with-param name="streams" select="$streams"/><xsl:with-param name="label" select="'Silica'"/><xsl:with-param name="name" select="'sio2.mgl'"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="stream-line">
    <xsl:param name="streams"/>
    <xsl:param name="label"/>
    <xsl:param name="name"/>
    <xsl:param name="prec" select="2"/>
    <cell width="50" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <!-- The feed of the pass as the design page and the overview show it (F.1), before an
         isobaric device mixes concentrate into it. -->
    <xsl:for-each select="$streams[@id = '1'] | $streams[@id = '3'] | $streams[@id = '4'] | $streams[@id = '5']">
      <!-- The concentrate flow is the one that leaves the pass, as the design page and the
           drawing give it: a recirculated part of stream 3 goes back to the feed. -->
      <xsl:variable name="leaving" select="../../details/detail[@name = 'flow.conc.final']"/>
      <xsl:variable name="detail" select="details/detail[@name = $name][not($name = 'flow' and ../../@id = '3' and $leaving)] | $leaving[$name = 'flow' and current()/@id = '3']"/>
      <cell width="35" height="5" border="B" align="right">
        <xsl:call-template name="value">
          <xsl:with-param name="value" select="$detail/@value"/>
          <xsl:with-param name="unit" select="$detail/@unit"/>
          <xsl:with-param name="prec" select="$prec"/>
        </xsl:call-template>
      </cell>
    </xsl:for-each>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="$streams[1]/details/detail[@name = $name]/@unit"/></xsl:call-template>
    </cell>
  </xsl:template>

  <xsl:template name="stage-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Stage and element details'"/></xsl:call-template>
    <cell width="20" height="5" border="B"><msg>Pass</msg></cell>
    <cell width="20" height="5" border="B"><msg>Stage</msg></cell>
    <cell width="45" height="5" border="B"><msg>Element type</msg></cell>
    <cell width="25" height="5" border="B" align="right"><msg>Vessels</msg></cell>
    <cell width="25" height="5" border="B" align="right"><msg>Elements</msg></cell>
    <cell width="45" height="5" border="B" align="right"><msg>Feed pressure</msg></cell>
    <cell width="45" height="5" border="B" align="right"><msg>Concentrate pressure</msg></cell>
    <cell width="45" height="5" border="B" align="right" ln="1"><msg>Flux</msg></cell>
    <xsl:for-each select="$p/passes/pass/stages/stage">
      <xsl:variable name="d" select="details/detail"/>
      <cell width="20" height="5" border="B"><xsl:value-of select="../../@id"/></cell>
      <cell width="20" height="5" border="B"><xsl:value-of select="@id"/></cell>
      <cell width="45" height="5" border="B"><xsl:value-of select="$d[@name = 'element.type']/@value"/></cell>
      <cell width="25" height="5" border="B" align="right"><xsl:value-of select="$d[@name = 'vessel.count']/@value"/></cell>
      <cell width="25" height="5" border="B" align="right"><xsl:value-of select="$d[@name = 'element.count']/@value"/></cell>
      <xsl:call-template name="stage-cell"><xsl:with-param name="detail" select="$d[@name = 'pressure.feed']"/></xsl:call-template>
      <xsl:call-template name="stage-cell"><xsl:with-param name="detail" select="$d[@name = 'pressure.conc']"/></xsl:call-template>
      <xsl:call-template name="stage-cell"><xsl:with-param name="detail" select="$d[@name = 'flux.perm']"/></xsl:call-template>
      <ln height="5"/>
    </xsl:for-each>
    <!-- Each element of a vessel: the lead element carries the highest flux, the last the
         highest concentration. -->
    <ln height="4"/>
    <cell width="22" height="5" border="B"><msg>Pass</msg></cell>
    <cell width="20" height="5" border="B"><msg>Stage</msg></cell>
    <cell width="20" height="5" border="B"><msg>Element</msg></cell>
    <cell width="35" height="5" border="B" align="right"><msg>Feed pressure</msg></cell>
    <cell width="35" height="5" border="B" align="right"><msg>Pressure drop</msg></cell>
    <cell width="33" height="5" border="B" align="right"><msg>Flux</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Recovery</msg></cell>
    <cell width="22" height="5" border="B" align="right"><msg>Beta</msg></cell>
    <cell width="50" height="5" border="B" align="right" ln="1"><msg>Permeate TDS</msg></cell>
    <xsl:for-each select="$p/passes/pass/stages/stage/elements/element">
      <xsl:variable name="e" select="details/detail"/>
      <cell width="22" height="5" border="B"><xsl:value-of select="../../../../@id"/></cell>
      <cell width="20" height="5" border="B"><xsl:value-of select="../../@id"/></cell>
      <cell width="20" height="5" border="B"><xsl:value-of select="@id"/></cell>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$e[@name = 'pressure.feed']"/><xsl:with-param name="width" select="35"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$e[@name = 'pressure.drop']"/><xsl:with-param name="width" select="35"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$e[@name = 'flux.perm']"/><xsl:with-param name="width" select="33"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$e[@name = 'recovery.rate']"/><xsl:with-param name="width" select="30"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$e[@name = 'beta']"/><xsl:with-param name="width" select="22"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="streams/stream[@id = '4']/details/detail[@name = 'tds']"/><xsl:with-param name="width" select="50"/></xsl:call-template>
      <ln height="5"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="element-cell">
    <xsl:param name="detail"/>
    <xsl:param name="width"/>
    <xsl:param name="prec" select="1"/>
    <cell width="{$width}" height="5" border="B" align="right">
      <xsl:call-template name="value">
        <xsl:with-param name="value" select="$detail/@value"/>
        <xsl:with-param name="unit" select="$detail/@unit"/>
        <xsl:with-param name="prec" select="$prec"/>
      </xsl:call-template>
      <xsl:if test="string-length($detail/@unit) &gt; 0">
        <xsl:text> </xsl:text>
        <xsl:call-template name="unit"><xsl:with-param name="unit" select="$detail/@unit"/></xsl:call-template>
      </xsl:if>
    </cell>
  </xsl:template>

  <xsl:template name="stage-cell">
    <xsl:param name="detail"/>
    <cell width="45" height="5" border="B" align="right">
      <xsl:call-template name="value">
        <xsl:with-param name="value" select="$detail/@value"/>
        <xsl:with-param name="unit" select="$detail/@unit"/>
        <xsl:with-param name="prec" select="1"/>
      </xsl:call-template>
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="$detail/@unit"/></xsl:call-template>
    </cell>
  </xsl:template>

  <!-- The scaling of each pass's concentrate as the design calculated it and the overview shows
       it. -->
  <xsl:template name="scaling-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Scaling of the concentrate'"/></xsl:call-template>
    <xsl:choose>
      <xsl:when test="$designed"><xsl:call-template name="design-scaling"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Concentrate of the design'"/></xsl:call-template>
        <xsl:call-template name="not-designed"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The indices and saturations of the overview's scaling box, pass by pass: the S&DSI of the
       first pass, the Mg(OH)2 saturation of the second. -->
  <xsl:template name="design-scaling">
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Concentrate of the design'"/></xsl:call-template>
    <cell width="80" height="5" border="B"><msg>Pass</msg></cell>
    <xsl:for-each select="$p/passes/pass">
      <cell width="35" height="5" border="B" align="right"><xsl:value-of select="@id"/></cell>
    </xsl:for-each>
    <ln height="5"/>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Langelier saturation index'"/><xsl:with-param name="name" select="'lsi'"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Stiff and Davis saturation index'"/><xsl:with-param name="name" select="'sdsi'"/><xsl:with-param name="passes" select="1"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Calcium phosphate index'"/><xsl:with-param name="name" select="'ca3po42'"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Calcium sulfate saturation'"/><xsl:with-param name="name" select="'caso4'"/><xsl:with-param name="unit" select="'%'"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Barium sulfate saturation'"/><xsl:with-param name="name" select="'baso4'"/><xsl:with-param name="unit" select="'%'"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Strontium sulfate saturation'"/><xsl:with-param name="name" select="'srso4'"/><xsl:with-param name="unit" select="'%'"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Calcium fluoride saturation'"/><xsl:with-param name="name" select="'caf2'"/><xsl:with-param name="unit" select="'%'"/></xsl:call-template>
    <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Silica saturation'"/><xsl:with-param name="name" select="'sio2'"/><xsl:with-param name="unit" select="'%'"/></xsl:call-template>
    <xsl:if test="count($p/passes/pass) &gt;= 2">
      <xsl:call-template name="concentrate-scaling-row"><xsl:with-param name="label" select="'Magnesium hydroxide saturation'"/><xsl:with-param name="name" select="'mgoh2'"/><xsl:with-param name="unit" select="'%'"/><xsl:with-param name="passes" select="2"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- One value of every pass's concentrate (stream 3), two decimals as on the overview; passes
       other than `passes` (0: all) leave their cell empty. -->
  <xsl:template name="concentrate-scaling-row">
    <xsl:param name="label"/>
    <xsl:param name="name"/>
    <xsl:param name="unit" select="''"/>
    <xsl:param name="passes" select="0"/>
    <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <xsl:for-each select="$p/passes/pass">
      <cell width="35" height="5" border="B" align="right">
        <xsl:if test="$passes = 0 or number(@id) = $passes">
          <xsl:call-template name="value">
            <xsl:with-param name="value" select="streams/stream[@id = '3']/details/detail[@name = $name]/@value"/>
            <xsl:with-param name="prec" select="2"/>
          </xsl:call-template>
        </xsl:if>
      </cell>
    </xsl:for-each>
    <cell width="25" height="5" border="B" ln="1"><xsl:value-of select="concat(' ', $unit)"/></cell>
  </xsl:template>


  <!-- Each post-treatment step: what is dosed, by the chemical's name, and the water after it
       with its LSI and CCPP, as the post-treatment page shows them; the last step's water is the
       product water. -->
  <xsl:template name="posttreatment-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Post-treatment'"/></xsl:call-template>
    <xsl:if test="not($p/treatments/treatment)">
      <cell width="235" height="5" ln="1"><msg>No post-treatment step is applied to the permeate.</msg></cell>
    </xsl:if>
    <!-- Only the post-treatment page treats the design's permeate again: before it has been
         opened after a change of analysis, design or power (status below 4) the stored steps
         hold the waters of an earlier design. -->
    <xsl:variable name="treated" select="number($pd[@class = 'project' and @name = 'status']/@value) &gt;= 4"/>
    <xsl:if test="$p/treatments/treatment and not($treated)">
      <cell width="0" height="5" ln="1"><msg>The post-treatment has not been calculated for the current design. Open the post-treatment page to calculate it.</msg></cell>
    </xsl:if>
    <xsl:if test="$p/treatments/treatment and $treated">
    <cell width="12" height="5" border="B"><msg>Step</msg></cell>
    <cell width="50" height="5" border="B"><msg>Treatment</msg></cell>
    <cell width="40" height="5" border="B"><msg>Chemical</msg></cell>
    <cell width="30" height="5" border="B" align="right"><msg>Dosing</msg></cell>
    <cell width="20" height="5" border="B" align="right"><msg>pH</msg></cell>
    <cell width="40" height="5" border="B" align="right"><msg>Total dissolved solids</msg></cell>
    <cell width="35" height="5" border="B" align="right"><msg>Conductivity</msg></cell>
    <cell width="20" height="5" border="B" align="right"><msg>LSI</msg></cell>
    <cell width="25" height="5" border="B" align="right" ln="1"><msg>CCPP</msg></cell>
    <xsl:for-each select="$p/treatments/treatment">
      <xsl:variable name="t" select="details/detail"/>
      <cell width="12" height="5" border="B"><xsl:value-of select="@id"/></cell>
      <cell width="50" height="5" border="B">
        <msg><xsl:call-template name="treatment-name"><xsl:with-param name="key" select="$t[@class = 'treat' and @name = 'type']/@value"/></xsl:call-template></msg>
      </cell>
      <cell width="40" height="5" border="B">
        <msg><xsl:call-template name="treatment-chemical"><xsl:with-param name="code" select="$t[@class = 'treat' and @name = 'chemical']/@value"/></xsl:call-template></msg>
      </cell>
      <cell width="30" height="5" border="B" align="right">
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="number($t[@class = 'treat' and @name = 'amount']/@value)"/>
          <xsl:with-param name="prec" select="2"/>
        </xsl:call-template>
        <xsl:value-of select="concat(' ', $t[@class = 'treat' and @name = 'unit']/@value)"/>
      </cell>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$t[@class = 'stream' and @name = 'ph']"/><xsl:with-param name="width" select="20"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$t[@class = 'stream' and @name = 'tds']"/><xsl:with-param name="width" select="40"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$t[@class = 'stream' and @name = 'cond']"/><xsl:with-param name="width" select="35"/><xsl:with-param name="prec" select="0"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$t[@class = 'stream' and @name = 'lsi.perm']"/><xsl:with-param name="width" select="20"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
      <xsl:call-template name="element-cell"><xsl:with-param name="detail" select="$t[@class = 'stream' and @name = 'ccpp.perm']"/><xsl:with-param name="width" select="25"/><xsl:with-param name="prec" select="2"/></xsl:call-template>
      <ln height="5"/>
    </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The post-treatment steps store their chemical by its lower-case code. -->
  <xsl:template name="treatment-chemical">
    <xsl:param name="code"/>
    <xsl:choose>
      <xsl:when test="$code = 'co2'">Carbon dioxide</xsl:when>
      <xsl:when test="$code = 'hcl'">Hydrochloric acid</xsl:when>
      <xsl:when test="$code = 'h2so4'">Sulfuric acid</xsl:when>
      <xsl:when test="$code = 'naoh'">Caustic soda</xsl:when>
      <xsl:when test="$code = 'caoh2'">Lime</xsl:when>
      <xsl:when test="$code = 'caco3'">Calcite</xsl:when>
      <xsl:when test="$code = 'cacl2'">Calcium chloride</xsl:when>
      <xsl:when test="$code = 'nahco3'">Sodium bicarbonate</xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="treatment-name">
    <xsl:param name="key"/>
    <xsl:choose>
      <xsl:when test="$key = 'PTS_PERMEATE'">Permeate</xsl:when>
      <xsl:when test="$key = 'PTS_SPLIT_PERM'">Permeate split</xsl:when>
      <xsl:when test="$key = 'PTS_COMBINE_PERM'">Permeates combined</xsl:when>
      <xsl:when test="$key = 'PTS_BLEND_FEED'">Blending with feed water</xsl:when>
      <xsl:when test="$key = 'PTS_BLEND_OTHER'">Blending with other water</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_CO2'">Carbon dioxide dosing</xsl:when>
      <xsl:when test="$key = 'PTS_REMOVE_CO2'">Carbon dioxide removal</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_ACID'">Acid dosing</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_NAOH'">Caustic soda dosing</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_CAOH2'">Lime dosing</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_CACO3'">Calcite filtration</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_CACL2'">Calcium chloride dosing</xsl:when>
      <xsl:when test="$key = 'PTS_ADD_NAHCO3'">Sodium bicarbonate dosing</xsl:when>
      <xsl:otherwise><xsl:value-of select="$key"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="money">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:param name="unit"/>
    <xsl:param name="prec" select="0"/>
    <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:call-template name="number">
        <xsl:with-param name="value" select="number($detail/@value)"/>
        <xsl:with-param name="prec" select="$prec"/>
      </xsl:call-template>
    </cell>
    <cell width="25" height="5" border="B" ln="1"><xsl:text> </xsl:text><xsl:value-of select="$unit"/></cell>
  </xsl:template>

  <xsl:template name="cost-page">
    <xsl:variable name="c" select="$pd[@class = 'cost']"/>
    <xsl:variable name="currency">
      <xsl:choose>
        <xsl:when test="string-length($c[@name = 'currency']/@value) &gt; 0"><xsl:value-of select="$c[@name = 'currency']/@value"/></xsl:when>
        <xsl:otherwise>EUR</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- Costs per volume follow the printout's volume unit. -->
    <xsl:variable name="volume">
      <xsl:choose><xsl:when test="$us">kgal</xsl:when><xsl:otherwise>m3</xsl:otherwise></xsl:choose>
    </xsl:variable>
    <xsl:variable name="pervolume">
      <xsl:choose><xsl:when test="$us">3.785411784</xsl:when><xsl:otherwise>1</xsl:otherwise></xsl:choose>
    </xsl:variable>
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Cost'"/></xsl:call-template>
    <xsl:call-template name="row"><xsl:with-param name="label" select="'Plant capacity'"/><xsl:with-param name="detail" select="$c[@name = 'system.capacity']"/><xsl:with-param name="prec" select="1"/></xsl:call-template>
    <xsl:call-template name="money"><xsl:with-param name="label" select="'Capital cost of the system'"/><xsl:with-param name="detail" select="$c[@name = 'cost.system.total']"/><xsl:with-param name="unit" select="$currency"/></xsl:call-template>
    <xsl:call-template name="money"><xsl:with-param name="label" select="'Annual operating cost'"/><xsl:with-param name="detail" select="$c[@name = 'cost.oper.annual']"/><xsl:with-param name="unit" select="concat($currency, '/a')"/></xsl:call-template>
    <xsl:call-template name="money"><xsl:with-param name="label" select="'Net present value'"/><xsl:with-param name="detail" select="$c[@name = 'cost.npv']"/><xsl:with-param name="unit" select="$currency"/></xsl:call-template>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Cost of product water'"/></xsl:call-template>
    <xsl:for-each select="$c[@name = 'cost.product.capital'] | $c[@name = 'cost.product.oper'] | $c[@name = 'cost.product.total']">
      <cell width="80" height="5" border="B">
        <msg>
          <xsl:choose>
            <xsl:when test="@name = 'cost.product.capital'">Capital</xsl:when>
            <xsl:when test="@name = 'cost.product.oper'">Operation</xsl:when>
            <xsl:otherwise>Total</xsl:otherwise>
          </xsl:choose>
        </msg>
      </cell>
      <cell width="35" height="5" border="B" align="right">
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="number(@value) * $pervolume"/>
          <xsl:with-param name="prec" select="3"/>
        </xsl:call-template>
      </cell>
      <cell width="25" height="5" border="B" ln="1"><xsl:value-of select="concat(' ', $currency, '/', $volume)"/></cell>
    </xsl:for-each>
    <xsl:call-template name="subheading"><xsl:with-param name="text" select="'Operating cost per volume of product water'"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Power'"/><xsl:with-param name="detail" select="$c[@name = 'op.power.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Cartridge replacement'"/><xsl:with-param name="detail" select="$c[@name = 'op.cartridges.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Membrane replacement'"/><xsl:with-param name="detail" select="$c[@name = 'op.membranes.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Pre-treatment chemicals'"/><xsl:with-param name="detail" select="$c[@name = 'op.pretreat.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Post-treatment chemicals'"/><xsl:with-param name="detail" select="$c[@name = 'op.posttreat.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Membrane cleanings'"/><xsl:with-param name="detail" select="$c[@name = 'op.cleanings.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Maintenance and parts'"/><xsl:with-param name="detail" select="$c[@name = 'op.maintenance.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Labor'"/><xsl:with-param name="detail" select="$c[@name = 'op.labor.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Water supply/disposal'"/><xsl:with-param name="detail" select="$c[@name = 'op.water.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
    <xsl:call-template name="opcost"><xsl:with-param name="label" select="'Contingency'"/><xsl:with-param name="detail" select="$c[@name = 'op.contingency.cost']"/><xsl:with-param name="unit" select="concat(' ', $currency, '/', $volume)"/><xsl:with-param name="factor" select="$pervolume"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="opcost">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:param name="unit"/>
    <xsl:param name="factor" select="1"/>
    <xsl:if test="$detail">
      <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
      <cell width="35" height="5" border="B" align="right">
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="number($detail/@value) * $factor"/>
          <xsl:with-param name="prec" select="3"/>
        </xsl:call-template>
      </cell>
      <cell width="25" height="5" border="B" ln="1"><xsl:value-of select="$unit"/></cell>
    </xsl:if>
  </xsl:template>

  <xsl:template name="plant-page">
    <page/>
    <xsl:call-template name="heading"><xsl:with-param name="text" select="'Plant overview'"/></xsl:call-template>
    <setxy x="10" y="45"/>
    <xsl:apply-templates select="$p/plantoverview_xml[1]"/>
  </xsl:template>
</xsl:stylesheet>
