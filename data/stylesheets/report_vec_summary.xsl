<?xml version="1.0" encoding="UTF-8"?>
<!-- Summary report of an installed demineralization line: the rating report's first pages
     (project and messages, water analysis, arrangement with the rated plant values). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="report_vec.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:variable name="lastpage" select="4"/>
</xsl:stylesheet>
