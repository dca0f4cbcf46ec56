<?xml version="1.0" encoding="UTF-8"?>
<!-- Helpers shared by the module reports: numbers in the printout's decimal separator,
     quantities converted from the stored ISO units into the printout unit system, page
     selection bits and the mark-up of table rows. Texts to be translated are written as
     <msg> elements; the report translates them into the printout language. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="unitsystem" select="'iso'"/>
  <xsl:param name="decsep" select="'point'"/>
  <xsl:param name="pagelist" select="-1"/>

  <!-- The printout's unit system. "user" is a base system (the project's rounding system, ISO
       or US) with the user's own units of temperature, flow and pressure, which the project
       names in its details. -->
  <xsl:variable name="unitdetails" select="/zuvuvuz/project/details/detail | /zuvuvuz/details/detail"/>
  <xsl:variable name="user" select="$unitsystem = 'user'"/>
  <xsl:variable name="base">
    <xsl:choose>
      <xsl:when test="$user"><xsl:value-of select="$unitdetails[@name = 'round.system'][1]/@value"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$unitsystem"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="us" select="$base = 'us'"/>
  <xsl:variable name="usertemp" select="string($unitdetails[@name = 'tempunit'][1]/@value)"/>
  <xsl:variable name="userflow" select="string($unitdetails[@name = 'flowunit'][1]/@value)"/>
  <xsl:variable name="userpressure" select="string($unitdetails[@name = 'pressureunit'][1]/@value)"/>

  <!-- The user's own unit of a stored unit, empty when the user chose none for it. -->
  <xsl:template name="userunit">
    <xsl:param name="unit"/>
    <xsl:if test="$user">
      <xsl:choose>
        <xsl:when test="$unit = '°C' and ($usertemp = '°C' or $usertemp = '°F' or $usertemp = 'K')"><xsl:value-of select="$usertemp"/></xsl:when>
        <xsl:when test="$unit = 'm3/h' and ($userflow = 'm3/h' or $userflow = 'm3/d' or $userflow = 'l/s' or $userflow = 'l/h' or $userflow = 'gpm' or $userflow = 'gpd' or $userflow = 'MGD')"><xsl:value-of select="$userflow"/></xsl:when>
        <xsl:when test="$unit = 'kPa' and ($userpressure = 'kPa' or $userpressure = 'bar' or $userpressure = 'MPa' or $userpressure = 'psi')"><xsl:value-of select="$userpressure"/></xsl:when>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- Zero point of a printed temperature unit against the stored one. -->
  <xsl:template name="offset">
    <xsl:param name="unit"/>
    <xsl:variable name="own"><xsl:call-template name="userunit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$own = '°F'">32</xsl:when>
      <xsl:when test="$own = 'K'">273.15</xsl:when>
      <xsl:when test="$own != ''">0</xsl:when>
      <xsl:when test="$us and $unit = '°C'">32</xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- True when the page with this bit is chosen (-1: every page). -->
  <xsl:template name="chosen">
    <xsl:param name="bit"/>
    <xsl:choose>
      <xsl:when test="$pagelist = -1 or floor($pagelist div $bit) mod 2 = 1">1</xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:param name="prec" select="2"/>
    <xsl:variable name="pattern" select="substring('0.000000', 1, 1 + number($prec &gt; 0) + $prec)"/>
    <xsl:variable name="text" select="format-number($value, $pattern)"/>
    <xsl:choose>
      <xsl:when test="$decsep = 'comma'"><xsl:value-of select="translate($text, '.', ',')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A whole amount of money grouped in thousands as the pages show it ("700 692"). -->
  <xsl:decimal-format name="grouped" grouping-separator=" " decimal-separator="."/>
  <xsl:template name="money">
    <xsl:param name="value"/>
    <xsl:value-of select="format-number(round(number($value)), '# ##0', 'grouped')"/>
  </xsl:template>

  <!-- Size of one printed unit in the stored unit (display = stored / factor - offset). -->
  <xsl:template name="factor">
    <xsl:param name="unit"/>
    <xsl:variable name="own"><xsl:call-template name="userunit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$own = '°F'">0.5555555555555556</xsl:when>
      <xsl:when test="$own = 'm3/d'">0.041666666666666664</xsl:when>
      <xsl:when test="$own = 'l/s'">3.6</xsl:when>
      <xsl:when test="$own = 'l/h'">0.001</xsl:when>
      <xsl:when test="$own = 'gpm'">0.22712470704</xsl:when>
      <xsl:when test="$own = 'gpd'">0.000157725491</xsl:when>
      <xsl:when test="$own = 'MGD'">157.725491</xsl:when>
      <xsl:when test="$own = 'bar'">100</xsl:when>
      <xsl:when test="$own = 'MPa'">1000</xsl:when>
      <xsl:when test="$own = 'psi'">6.894757293</xsl:when>
      <xsl:when test="$own != ''">1</xsl:when>
      <xsl:when test="not($us)">1</xsl:when>
      <xsl:when test="$unit = '°C'">0.5555555555555556</xsl:when>
      <xsl:when test="$unit = 'm3/h'">0.22712470704</xsl:when>
      <xsl:when test="$unit = 'm3/d'">0.003785411784</xsl:when>
      <xsl:when test="$unit = 'l/h'">3.785411784</xsl:when>
      <xsl:when test="$unit = 'kPa'">6.894757293</xsl:when>
      <xsl:when test="$unit = 'bar'">0.06894757293</xsl:when>
      <xsl:when test="$unit = 'MPa'">0.006894757293</xsl:when>
      <xsl:when test="$unit = 'mm'">25.4</xsl:when>
      <xsl:when test="$unit = 'm'">0.3048</xsl:when>
      <xsl:when test="$unit = 'm2'">0.09290304</xsl:when>
      <xsl:when test="$unit = 'm3'">0.003785411784</xsl:when>
      <xsl:when test="$unit = 'l'">3.785411784</xsl:when>
      <xsl:when test="$unit = 'l/m2/h'">1.6977430555555553</xsl:when>
      <xsl:when test="$unit = 'kg'">0.45359237</xsl:when>
      <xsl:when test="$unit = 'kg/h'">0.45359237</xsl:when>
      <xsl:when test="$unit = 'kg/d'">0.45359237</xsl:when>
      <xsl:when test="$unit = 't/a'">0.90718474</xsl:when>
      <xsl:when test="$unit = 'kW'">0.745699872</xsl:when>
      <xsl:when test="$unit = 'kWh/m3'">0.26417205235814845</xsl:when>
      <xsl:when test="$unit = 'EUR/m3'">0.26417205235814845</xsl:when>
      <xsl:when test="$unit = 'EUR/m3/d'">264.17205235814845</xsl:when>
      <xsl:when test="$unit = 'EUR/l'">0.26417205235814845</xsl:when>
      <xsl:when test="$unit = 'EUR/t'">1.1023113109243878</xsl:when>
      <xsl:when test="$unit = 't'">0.90718474</xsl:when>
      <xsl:when test="$unit = 'm3/a'">0.0037854117839999997</xsl:when>
      <xsl:when test="$unit = 'Nm3/h'">1.6103224324488</xsl:when>
      <xsl:when test="$unit = 'm/h' or $unit = 'm3/m2/h'">2.44475</xsl:when>
      <xsl:when test="$unit = 'l/m2/h/bar'">24.623681203096343</xsl:when>
      <xsl:when test="$unit = 'g/l' or $unit = 'kg/m3'">16.01846337</xsl:when>
      <xsl:when test="$unit = 'eq/l'">0.045767</xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Money is stored in euro; the printout shows it in the project's currency at the project's
       rate, as the cost pages do. -->
  <xsl:variable name="costdetails" select="/zuvuvuz/project/details/detail[@class = 'cost']"/>
  <xsl:variable name="currencycode">
    <xsl:choose>
      <xsl:when test="string-length($costdetails[@name = 'currency'][1]/@value) &gt; 0"><xsl:value-of select="$costdetails[@name = 'currency'][1]/@value"/></xsl:when>
      <xsl:otherwise>EUR</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="currencyrate">
    <xsl:choose>
      <xsl:when test="number($costdetails[@name = 'currency.rate'][1]/@value) &gt; 0"><xsl:value-of select="number($costdetails[@name = 'currency.rate'][1]/@value)"/></xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <xsl:template name="unit">
    <xsl:param name="unit"/>
    <xsl:variable name="text"><xsl:call-template name="system-unit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="starts-with($text, 'EUR')"><xsl:value-of select="concat($currencycode, substring($text, 4))"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The unit of a stored unit in the printout unit system, money in euro. -->
  <xsl:template name="system-unit">
    <xsl:param name="unit"/>
    <xsl:variable name="own"><xsl:call-template name="userunit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$own != ''"><xsl:value-of select="$own"/></xsl:when>
      <xsl:when test="not($us)"><xsl:value-of select="$unit"/></xsl:when>
      <xsl:when test="$unit = '°C'">°F</xsl:when>
      <xsl:when test="$unit = 'm3/h'">gpm</xsl:when>
      <xsl:when test="$unit = 'm3/d'">gpd</xsl:when>
      <xsl:when test="$unit = 'l/h'">gph</xsl:when>
      <xsl:when test="$unit = 'kPa' or $unit = 'bar' or $unit = 'MPa'">psi</xsl:when>
      <xsl:when test="$unit = 'mm'">in</xsl:when>
      <xsl:when test="$unit = 'm'">ft</xsl:when>
      <xsl:when test="$unit = 'm2'">ft2</xsl:when>
      <xsl:when test="$unit = 'm3' or $unit = 'l'">gal</xsl:when>
      <xsl:when test="$unit = 'l/m2/h'">gfd</xsl:when>
      <xsl:when test="$unit = 'kg'">lb</xsl:when>
      <xsl:when test="$unit = 'kg/h'">lb/h</xsl:when>
      <xsl:when test="$unit = 'kg/d'">lb/d</xsl:when>
      <xsl:when test="$unit = 't/a'">ton/a</xsl:when>
      <xsl:when test="$unit = 'kW'">hp</xsl:when>
      <xsl:when test="$unit = 'kWh/m3'">kWh/kgal</xsl:when>
      <xsl:when test="$unit = 'EUR/m3'">EUR/kgal</xsl:when>
      <xsl:when test="$unit = 'EUR/m3/d'">EUR/gpd</xsl:when>
      <xsl:when test="$unit = 'EUR/l'">EUR/gal</xsl:when>
      <xsl:when test="$unit = 'EUR/t'">EUR/ton</xsl:when>
      <xsl:when test="$unit = 't'">ton</xsl:when>
      <xsl:when test="$unit = 'm3/a'">gal/a</xsl:when>
      <xsl:when test="$unit = 'Nm3/h'">scfm</xsl:when>
      <xsl:when test="$unit = 'm/h' or $unit = 'm3/m2/h'">gpm/ft2</xsl:when>
      <xsl:when test="$unit = 'l/m2/h/bar'">gfd/psi</xsl:when>
      <xsl:when test="$unit = 'g/l' or $unit = 'kg/m3'">lb/ft3</xsl:when>
      <xsl:when test="$unit = 'eq/l'">kgr/ft3</xsl:when>
      <xsl:otherwise><xsl:value-of select="$unit"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A stored value in the printout unit system, without its unit. Texts stay as they are. -->
  <xsl:template name="value">
    <xsl:param name="value"/>
    <xsl:param name="unit"/>
    <xsl:param name="prec" select="2"/>
    <xsl:choose>
      <xsl:when test="string(number($value)) = 'NaN'"><xsl:value-of select="$value"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="factor">
          <xsl:call-template name="factor"><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="offset">
          <xsl:call-template name="offset"><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="rate">
          <xsl:choose>
            <xsl:when test="starts-with($unit, 'EUR')"><xsl:value-of select="$currencyrate"/></xsl:when>
            <xsl:otherwise>1</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="(number($value) div number($factor) + number($offset)) * number($rate)"/>
          <xsl:with-param name="prec" select="$prec"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A table row: label (translated), value of a detail in printout units, unit. -->
  <xsl:template name="row">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:param name="prec" select="2"/>
    <xsl:param name="width" select="80"/>
    <!-- The unit as the pages name it where they name the stored one otherwise (BV/h for 1/h). -->
    <xsl:param name="unit" select="$detail/@unit"/>
    <cell width="{$width}" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:call-template name="value">
        <xsl:with-param name="value" select="$detail/@value"/>
        <xsl:with-param name="unit" select="$unit"/>
        <xsl:with-param name="prec" select="$prec"/>
      </xsl:call-template>
    </cell>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:call-template name="unit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
    </cell>
  </xsl:template>

  <!-- A number with `digits` significant digits as the pages show it: rounded to those digits
       first; in fixed notation with trailing zeros dropped while its power of ten lies from -5 to
       14, else as mantissa and exponent ("1.00000e-06"). -->
  <xsl:template name="significant">
    <xsl:param name="value"/>
    <xsl:param name="digits" select="6"/>
    <xsl:variable name="v" select="number($value)"/>
    <xsl:variable name="size" select="$v * (1 - 2 * number($v &lt; 0))"/>
    <xsl:variable name="e0">
      <xsl:call-template name="exponent"><xsl:with-param name="x" select="$size"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="p">
      <xsl:call-template name="power-of-ten"><xsl:with-param name="n" select="number($e0) * (1 - 2 * number($e0 &lt; 0))"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="mantissa">
      <xsl:choose>
        <xsl:when test="$e0 &lt; 0"><xsl:value-of select="$size * number($p)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$size div number($p)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="unit">
      <xsl:call-template name="power-of-ten"><xsl:with-param name="n" select="$digits - 1"/></xsl:call-template>
    </xsl:variable>
    <!-- 9.999996 to six digits is 10: the rounding may carry into the next power of ten. -->
    <xsl:variable name="carried" select="round(number($mantissa) * number($unit)) &gt;= 10 * number($unit)"/>
    <xsl:variable name="e" select="number($e0) + number($carried)"/>
    <xsl:variable name="text">
      <xsl:choose>
        <xsl:when test="$size = 0">0</xsl:when>
        <xsl:when test="$e &gt;= -5 and $e &lt; 15">
          <xsl:variable name="decimals" select="$digits - 1 - $e"/>
          <xsl:variable name="pattern">
            <xsl:choose>
              <xsl:when test="$decimals &gt; 0"><xsl:value-of select="concat('0.', substring('####################', 1, $decimals))"/></xsl:when>
              <xsl:otherwise>0</xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <xsl:value-of select="format-number($v, $pattern)"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="m">
            <xsl:choose>
              <xsl:when test="$carried">1</xsl:when>
              <xsl:otherwise><xsl:value-of select="round(number($mantissa) * number($unit)) div number($unit)"/></xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <xsl:variable name="a" select="$e * (1 - 2 * number($e &lt; 0))"/>
          <xsl:value-of select="concat(substring('-', 1, number($v &lt; 0)),
                                       format-number(number($m), concat('0.', substring('00000000000000', 1, $digits - 1))),
                                       'e', substring('+-', 1 + number($e &lt; 0), 1), substring('0', 1, number($a &lt; 10)), $a)"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$decsep = 'comma'"><xsl:value-of select="translate($text, '.', ',')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The power of ten of a positive number's leading digit (0 for 0), within -400 to 400. -->
  <xsl:template name="exponent">
    <xsl:param name="x"/>
    <xsl:param name="e" select="0"/>
    <xsl:choose>
      <xsl:when test="$x = 0 or $e &gt;= 400 or $e &lt;= -400"><xsl:value-of select="$e"/></xsl:when>
      <xsl:when test="$x &gt;= 10">
        <xsl:call-template name="exponent"><xsl:with-param name="x" select="$x div 10"/><xsl:with-param name="e" select="$e + 1"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$x &lt; 1">
        <xsl:call-template name="exponent"><xsl:with-param name="x" select="$x * 10"/><xsl:with-param name="e" select="$e - 1"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$e"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- 10 to the power n (n from 0). -->
  <xsl:template name="power-of-ten">
    <xsl:param name="n"/>
    <xsl:param name="p" select="1"/>
    <xsl:choose>
      <xsl:when test="$n &lt;= 0"><xsl:value-of select="$p"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="power-of-ten"><xsl:with-param name="n" select="$n - 1"/><xsl:with-param name="p" select="$p * 10"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A silica end point as the resins pages show it: held in mg/l, printed in ppb SiO2 with six
       significant digits, whatever the unit system. -->
  <xsl:template name="silica-row">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:variable name="inmgl" select="$detail/@unit = 'mg/l'"/>
    <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <cell width="35" height="5" border="B" align="right">
      <xsl:choose>
        <xsl:when test="string(number($detail/@value)) = 'NaN'"><xsl:value-of select="$detail/@value"/></xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="significant">
            <xsl:with-param name="value" select="number($detail/@value) * (1 + 999 * number($inmgl))"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </cell>
    <cell width="25" height="5" border="B" ln="1">
      <xsl:text> </xsl:text>
      <xsl:choose>
        <xsl:when test="$inmgl">ppb SiO2</xsl:when>
        <xsl:otherwise><xsl:value-of select="$detail/@unit"/></xsl:otherwise>
      </xsl:choose>
    </cell>
  </xsl:template>

  <!-- A table row of a text: label (translated) and the text as it stands. -->
  <xsl:template name="text-row">
    <xsl:param name="label"/>
    <xsl:param name="text"/>
    <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
    <cell width="120" height="5" border="B" ln="1"><xsl:value-of select="$text"/></cell>
  </xsl:template>

  <!-- A table row of a text that may be longer than its column: the text wraps inside the
       column onto as many lines as it needs, and the row's rule runs below its last line. -->
  <xsl:template name="wrapped-text-row">
    <xsl:param name="label"/>
    <xsl:param name="text"/>
    <cell width="80" height="5"><msg><xsl:value-of select="$label"/></msg></cell>
    <xmlcell width="120" height="5"><xsl:value-of select="$text"/></xmlcell>
    <ln height="5"/>
    <cell width="200" height="0" border="T" ln="1"/>
  </xsl:template>

  <!-- The project page's title and number rows: those of the combined project, which its general
       data holds; a step's own title only names the step in the plant. A document without the
       general data prints the step's own. -->
  <xsl:template name="project-name-rows">
    <xsl:variable name="gd" select="/zuvuvuz/general/details/detail"/>
    <xsl:variable name="sd" select="/zuvuvuz/project/details/detail"/>
    <xsl:call-template name="wrapped-text-row">
      <xsl:with-param name="label" select="'Project title'"/>
      <xsl:with-param name="text" select="($gd[@name = 'prj.title'] | $sd[@name = 'prj.title'][not($gd[@name = 'prj.title'])])/@value"/>
    </xsl:call-template>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Project number'"/>
      <xsl:with-param name="text" select="($gd[@name = 'prj.no'] | $sd[@name = 'prj.no'][not($gd[@name = 'prj.no'])])/@value"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A plant drawing's placeholder text "<number> <unit>" in printout units. -->
  <xsl:template name="replacement-value">
    <xsl:param name="text"/>
    <xsl:variable name="number" select="substring-before($text, ' ')"/>
    <xsl:variable name="unit" select="substring-after($text, ' ')"/>
    <xsl:choose>
      <xsl:when test="$number != '' and string(number($number)) != 'NaN' and $unit != ''">
        <xsl:variable name="digits" select="string-length(substring-after($number, '.'))"/>
        <xsl:call-template name="value">
          <xsl:with-param name="value" select="$number"/>
          <xsl:with-param name="unit" select="$unit"/>
          <xsl:with-param name="prec" select="$digits"/>
        </xsl:call-template>
        <xsl:text> </xsl:text>
        <xsl:call-template name="unit"><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
      </xsl:when>
      <!-- A number without a unit (a pH) still takes the printout's decimal separator. -->
      <xsl:when test="string(number($text)) != 'NaN' and not(contains($text, ' '))">
        <xsl:call-template name="number">
          <xsl:with-param name="value" select="number($text)"/>
          <xsl:with-param name="prec" select="string-length(substring-after($text, '.'))"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The name of a dosing chemical stored by its code (the names the plant drawings print). -->
  <xsl:template name="chemical-name">
    <xsl:param name="code"/>
    <xsl:choose>
      <xsl:when test="$code = 'H2SO4'">Sulfuric acid</xsl:when>
      <xsl:when test="$code = 'HCl'">Hydrochloric acid</xsl:when>
      <xsl:when test="$code = 'NaOH'">Caustic soda</xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A drawing is placed relative to the current position (set it first) and fitted into
       w x h millimetres. -->
  <xsl:template match="plantoverview_xml">
    <xsl:param name="x" select="0"/>
    <xsl:param name="y" select="0"/>
    <xsl:param name="w" select="270"/>
    <xsl:param name="h" select="150"/>
    <plantoverview_xml stepid="{@stepid}" filename="{@filename}" x="{$x}" y="{$y}" w="{$w}" h="{$h}">
      <xsl:for-each select="replacement">
        <xsl:variable name="converted">
          <xsl:call-template name="replacement-value"><xsl:with-param name="text" select="@value"/></xsl:call-template>
        </xsl:variable>
        <replacement element="{@element}" value="{$converted}"/>
      </xsl:for-each>
    </plantoverview_xml>
  </xsl:template>
  <!-- An ion's chemical symbol with its charge, as the analysis pages show it; a key without
       one as it is. -->
  <xsl:template name="ion-symbol">
    <xsl:param name="ion"/>
    <xsl:choose>
      <xsl:when test="$ion = 'na'">Na+</xsl:when>
      <xsl:when test="$ion = 'k'">K+</xsl:when>
      <xsl:when test="$ion = 'ca'">Ca2+</xsl:when>
      <xsl:when test="$ion = 'mg'">Mg2+</xsl:when>
      <xsl:when test="$ion = 'nh4'">NH4+</xsl:when>
      <xsl:when test="$ion = 'sr'">Sr2+</xsl:when>
      <xsl:when test="$ion = 'ba'">Ba2+</xsl:when>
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

  <!-- The cost figures of a plant: amounts in whole units grouped as the cost page shows them,
       water costs with four decimals per the printout's unit of water; each in the project's
       currency at its rate. Without `cycle` the operating cost per cycle is left out. -->
  <xsl:template name="cost-rows">
    <xsl:param name="c"/>
    <xsl:param name="cycle" select="true()"/>
    <xsl:call-template name="money-amount-row"><xsl:with-param name="label" select="'Capital cost of the system'"/><xsl:with-param name="detail" select="$c[@name = 'cost.system.total']"/></xsl:call-template>
    <xsl:if test="$cycle">
      <xsl:call-template name="money-amount-row"><xsl:with-param name="label" select="'Operating cost per regeneration cycle'"/><xsl:with-param name="detail" select="$c[@name = 'cost.op.total']"/></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="money-amount-row"><xsl:with-param name="label" select="'Annual operating cost'"/><xsl:with-param name="detail" select="$c[@name = 'cost.oper.annual']"/></xsl:call-template>
    <xsl:call-template name="money-amount-row"><xsl:with-param name="label" select="'Net present value'"/><xsl:with-param name="detail" select="$c[@name = 'cost.npv']"/></xsl:call-template>
    <xsl:for-each select="$c[@name = 'cc.watercost']"><xsl:call-template name="row"><xsl:with-param name="label" select="'Capital water cost'"/><xsl:with-param name="detail" select="."/><xsl:with-param name="prec" select="4"/></xsl:call-template></xsl:for-each>
    <xsl:for-each select="$c[@name = 'op.watercost']"><xsl:call-template name="row"><xsl:with-param name="label" select="'Operating water cost'"/><xsl:with-param name="detail" select="."/><xsl:with-param name="prec" select="4"/></xsl:call-template></xsl:for-each>
    <xsl:for-each select="$c[@name = 'system.watercost']"><xsl:call-template name="row"><xsl:with-param name="label" select="'Total water cost'"/><xsl:with-param name="detail" select="."/><xsl:with-param name="prec" select="4"/></xsl:call-template></xsl:for-each>
    <xsl:call-template name="text-row">
      <xsl:with-param name="label" select="'Currency'"/>
      <xsl:with-param name="text" select="$currencycode"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="money-amount-row">
    <xsl:param name="label"/>
    <xsl:param name="detail"/>
    <xsl:if test="$detail">
      <cell width="80" height="5" border="B"><msg><xsl:value-of select="$label"/></msg></cell>
      <cell width="35" height="5" border="B" align="right">
        <xsl:call-template name="money"><xsl:with-param name="value" select="number($detail/@value) * number($currencyrate)"/></xsl:call-template>
      </cell>
      <cell width="25" height="5" border="B" ln="1">
        <xsl:text> </xsl:text>
        <xsl:call-template name="unit"><xsl:with-param name="unit" select="$detail/@unit"/></xsl:call-template>
      </cell>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
