-- Closed-circuit reverse osmosis module. The module designs one pass of one stage of the
-- reverse-osmosis catalogue's elements, so its element list, its general and water-type
-- settings and the layout of its pass, stage, element, stream and cost details start from the
-- reverse-osmosis rows; the closed-circuit sequence adds its own settings and details.

-- Element list: every element of the reverse-osmosis catalogue, with its nominal data (settings
-- rows keyed by the element name), so that the module's element list shows the same data.
INSERT INTO membranes (mtype, elementname, elementtype, status)
  SELECT 'VOZI', elementname, elementtype, status FROM membranes WHERE mtype = 'RO';

-- Element, general and water-type settings.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval)
  SELECT 'VOZI', processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval
  FROM settings WHERE mtype = 'RO';

-- One stage of six-element vessels; the closed circuit runs at a higher overall recovery.
UPDATE settings SET vdefault = '1' WHERE mtype = 'VOZI' AND vname = 'stage.count.init';
UPDATE settings SET vdefault = '90.0' WHERE mtype = 'VOZI' AND vname IN ('recovery.rate.std', 'recovery.rate.high');
UPDATE settings SET vmaxval = 98.0, vdefault = '98.0' WHERE mtype = 'VOZI' AND vname = 'recovery.max';
-- The recovery of a feed above the TDS limit is one for every water type.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VOZI', '-', '-', '-', 'recovery.rate.high', 'double', '%', '90.0', '', 1.0, 99.0);

-- Closed-circuit sequence: vessel geometry, recommended ranges and hard limits, flush weight;
-- the recovery of a traditional plant per water type, against which the savings are measured.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VOZI', '-', '-', '-', 'ccd.element.length', 'double', 'm', '1.016', '', 0.1, 2.0),
  ('VOZI', '-', '-', '-', 'ccd.vessel.port2port.delta.4', 'double', 'm', '0.3', '', 0.0, 2.0),
  ('VOZI', '-', '-', '-', 'ccd.vessel.port2port.delta.8', 'double', 'm', '0.5', '', 0.0, 2.0),
  ('VOZI', '-', '-', '-', 'ccd.fudge.factor.pfb', 'double', '', '1.0', '', 0.0, 2.0),
  ('VOZI', '-', '-', '-', 'ccd.recovery.cc.init', 'double', '%', '35.0', '', 5.0, 60.0),
  ('VOZI', '-', '-', '-', 'ccd.totalcycles.min', 'double', '', '2.0', '', 2.0, 1000.0),
  ('VOZI', '-', '-', '-', 'ccd.time.cc.range', 'double', 'min', '5.0', '', 5.0, 60.0),
  ('VOZI', '-', '-', '-', 'ccd.recovery.pf.init', 'double', '%', '20.0', '', 5.0, 50.0),
  ('VOZI', '-', '-', '-', 'ccd.flow.increase.pf.init', 'double', '%', '10.0', '', 0.0, 50.0),
  ('VOZI', '-', '-', '-', 'ccd.vol.extra.piping.init', 'double', '%', '10.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'vessel.count.init', 'long', '', '4', '', 1.0, 500.0),
  ('VOZI', '-', '-', '-', 'range.recovery.min', 'double', '%', '75.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.recovery.max', 'double', '%', '97.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.recovery.cc.min', 'double', '%', '15.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.recovery.cc.max', 'double', '%', '50.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.recovery.pf.min', 'double', '%', '10.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.recovery.pf.max', 'double', '%', '35.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.flow.inc.pf.min', 'double', '%', '0.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.flow.inc.pf.max', 'double', '%', '30.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.vol.adjust.min', 'double', '%', '0.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.vol.adjust.max', 'double', '%', '50.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'range.time.cc.min', 'double', 'min', '5.0', '', 0.0, 1000.0),
  ('VOZI', '-', '-', '-', 'range.time.cc.max', 'double', 'min', '60.0', '', 0.0, 1000.0),
  ('VOZI', '-', '-', '-', 'limit.cycle.count.min', 'double', '', '2.0', '', 0.0, 1000.0),
  ('VOZI', '-', '-', '-', 'limit.cycle.count.max', 'double', '', '60.0', '', 0.0, 1000.0),
  ('VOZI', '-', '-', '-', 'limit.time.cc.min', 'double', 'min', '2.0', '', 0.0, 1000.0),
  ('VOZI', '-', '-', '-', 'limit.time.pf.min', 'double', 'min', '0.5', '', 0.0, 1000.0),
  ('VOZI', '-', '-', '-', 'savings.recovery.trad.sw', 'double', '%', '45.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'savings.recovery.trad.bw', 'double', '%', '75.0', '', 0.0, 100.0),
  ('VOZI', '-', '-', '-', 'notice.partner.name', 'string', '', 'the closed-circuit process partner', '', 0.0, 0.0);

-- Details: the reverse-osmosis layout of every group, then the closed-circuit additions.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault)
  SELECT 'VOZI', vclass, vname, vtype, vunit, vdefault FROM attributes
  WHERE mtype = 'RO' AND vclass IN ('project', 'arrangement', 'pass', 'stage', 'element', 'stream', 'scaling',
                                     'liquid', 'treat', 'cost');
UPDATE attributes SET vdefault = 'VOZI' WHERE mtype = 'VOZI' AND vclass = 'project' AND vname = 'mtype';
UPDATE attributes SET vdefault = '90' WHERE mtype = 'VOZI' AND vclass = 'pass' AND vname = 'recovery.rate';

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VOZI', 'pass', 'ccd.recovery.cc', 'double', '%', '35'),
  ('VOZI', 'pass', 'ccd.recovery.cc.init', 'double', '%', '35'),
  ('VOZI', 'pass', 'ccd.recovery.pf', 'double', '%', '20'),
  ('VOZI', 'pass', 'ccd.flow.increase.pf', 'double', '%', '10'),
  ('VOZI', 'pass', 'ccd.volume.extra.piping', 'double', '%', '10'),
  ('VOZI', 'pass', 'ccd.integer.cycles', 'bool', '', 'false'),
  ('VOZI', 'pass', 'ccd.volume.unassigned', 'double', 'm3', '0'),
  ('VOZI', 'pass', 'ccd.volume.system', 'double', 'm3', '0'),
  ('VOZI', 'pass', 'ccd.cycle.count', 'double', '', '0'),
  ('VOZI', 'pass', 'ccd.cycle.count.rounded', 'long', '', '0'),
  ('VOZI', 'pass', 'ccd.cycle.selected', 'long', '', '0'),
  ('VOZI', 'arrangement', 'calculated', 'bool', '', 'false'),
  ('VOZI', 'arrangement', 'calculate.auto', 'bool', '', 'true'),
  ('VOZI', 'pass', 'ccd.use.pfb.perm', 'bool', '', 'false'),
  ('VOZI', 'arrangement', 'treat.blend.other', 'bool', '', 'false'),
  ('VOZI', 'pass', 'ccd.cycle.last.element', 'long', '', '0'),
  ('VOZI', 'pass', 'ccd.time.cc.fraction', 'double', '%', '0'),
  ('VOZI', 'pass', 'ccd.time.pf.fraction', 'double', '%', '0'),
  ('VOZI', 'pass', 'ccd.recirculation.flow', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.perm.cc', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.perm.pf', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.feed.pf', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.feed.cc', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.feed.cc.raw', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.feed.pf.pv', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.feed.cc.pv', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.conc.pf.pv', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.flow.conc.cc.pv', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'ccd.time.cc', 'double', 'min', '0'),
  ('VOZI', 'pass', 'ccd.time.pf', 'double', 'min', '0'),
  ('VOZI', 'pass', 'ccd.time.total', 'double', 'min', '0'),
  ('VOZI', 'pass', 'ccd.volume.perm.batch', 'double', 'm3', '0'),
  ('VOZI', 'pass', 'cc.max.pressure.feed', 'double', 'kPa', '0'),
  ('VOZI', 'pass', 'cc.avg.pressure.feed', 'double', 'kPa', '0'),
  ('VOZI', 'pass', 'cc.avg.pressure.conc', 'double', 'kPa', '0'),
  ('VOZI', 'pass', 'cc.avg.pressure.perm', 'double', 'kPa', '0'),
  ('VOZI', 'pass', 'cc.avg.flux.perm', 'double', 'l/m2/h', '0'),
  ('VOZI', 'pass', 'cc.avg.flow.feed', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'cc.avg.flow.conc', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'hpp.flow.pump.pf', 'double', 'm3/h', '0'),
  ('VOZI', 'pass', 'hpp.pressure.feed.pf', 'double', 'kPa', '0'),
  ('VOZI', 'pass', 'hpp.pressure.discharge.pf', 'double', 'kPa', '0'),
  ('VOZI', 'stage', 'vessel.size', 'long', '', '6'),
  ('VOZI', 'cycle', 'element.count', 'long', '', '0'),
  ('VOZI', 'cycle', 'recovery.rate', 'double', '%', '0'),
  ('VOZI', 'cycle', 'pressure.feed', 'double', 'kPa', '0'),
  ('VOZI', 'cycle', 'pressure.conc', 'double', 'kPa', '0'),
  ('VOZI', 'cycle', 'pressure.perm', 'double', 'kPa', '0'),
  ('VOZI', 'cycle', 'flux.perm', 'double', 'l/m2/h', '0'),
  ('VOZI', 'cycle', 'flow.feed', 'double', 'm3/h', '0'),
  ('VOZI', 'cycle', 'flow.conc', 'double', 'm3/h', '0'),
  ('VOZI', 'elemcycle', 'recovery.rate', 'double', '%', '0'),
  ('VOZI', 'elemcycle', 'beta', 'double', '', '0'),
  ('VOZI', 'elemcycle', 'pressure.feed', 'double', 'kPa', '0'),
  ('VOZI', 'elemcycle', 'pressure.drop', 'double', 'kPa', '0'),
  ('VOZI', 'elemcycle', 'flux.perm', 'double', 'l/m2/h', '0'),
  ('VOZI', 'elemcycle', 'flow.feed', 'double', 'm3/h', '0'),
  ('VOZI', 'elemcycle', 'flow.conc', 'double', 'm3/h', '0'),
  ('VOZI', 'elemcycle', 'flow.perm', 'double', 'm3/h', '0'),
  ('VOZI', 'elemcycle', 'tds.feed', 'double', 'mg/l', '0'),
  ('VOZI', 'elemcycle', 'tds.conc', 'double', 'mg/l', '0'),
  ('VOZI', 'elemcycle', 'tds.perm', 'double', 'mg/l', '0');

-- Cost items of the closed-circuit plant: vessels and elements priced per piece.
INSERT OR IGNORE INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VOZI', 'cost', 'cc.vessel4.cost', 'double', '', '600'),
  ('VOZI', 'cost', 'cc.vessel8.cost', 'double', '', '1800'),
  ('VOZI', 'cost', 'cc.element4.cost', 'double', '', '150'),
  ('VOZI', 'cost', 'cc.element8.cost', 'double', '', '500'),
  ('VOZI', 'cost', 'cc.vessel4.count', 'long', '', '0'),
  ('VOZI', 'cost', 'cc.vessel8.count', 'long', '', '0'),
  ('VOZI', 'cost', 'cc.element4.count', 'long', '', '0'),
  ('VOZI', 'cost', 'cc.element8.count', 'long', '', '0'),
  ('VOZI', 'cost', 'system.capacity', 'double', 'm3/d', '0'),
  ('VOZI', 'cost', 'system.recovery', 'double', '%', '0'),
  ('VOZI', 'cost', 'savings.recovery.trad', 'double', '%', '75'),
  ('VOZI', 'cost', 'savings.volume', 'double', 'm3', '0'),
  ('VOZI', 'cost', 'savings.cost', 'double', 'EUR/a', '0');

-- Dosing chemicals: those of the reverse-osmosis module (without them every acid or caustic
-- dose of the pH adjustment and of the scaling estimate came out as 0).
INSERT INTO regenerants (mtype, regid, regkind, regmol, regname, regxml, status)
  SELECT 'VOZI', regid, regkind, regmol, regname, regxml, status FROM regenerants WHERE mtype = 'RO';

-- Starting values of a high-salinity feed (above the feed TDS limit): shorter closed-circuit and
-- plug-flow recoveries and fewer elements per vessel; the module-wide feed TDS limit itself.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VOZI', '-', '-', '-', 'ccd.recovery.cc.init.high', 'double', '%', '25.0', '', 5.0, 60.0),
  ('VOZI', '-', '-', '-', 'ccd.recovery.pf.init.high', 'double', '%', '15.0', '', 5.0, 50.0),
  ('VOZI', '-', '-', '-', 'ccd.flow.increase.pf.init.high', 'double', '%', '10.0', '', 0.0, 50.0),
  ('VOZI', '-', '-', '-', 'limit.feed.tds', 'double', 'mg/l', '10000.0', '', 0.0, 0.0);
UPDATE settings SET vdefault = '5' WHERE mtype = 'VOZI' AND vname = 'element.count.init.high';

-- The feed temperature the design last took over: a temperature typed on the design page stays
-- until the feed's own temperature changes.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VOZI', 'pass', 'temperature.feed', 'double', '°C', '0');

-- The element model reads its ion passage coefficients and its salt and pH correction tables
-- from the module's own rows: those of the reverse-osmosis catalogue, the same elements.
INSERT INTO ionpassages (mtype, elementname, ionid, ipc)
  SELECT 'VOZI', elementname, ionid, ipc FROM ionpassages WHERE mtype = 'RO';
INSERT INTO tabulars (mtype, tname, refid, xval, yval, tseqno)
  SELECT 'VOZI', tname, refid, xval, yval, tseqno FROM tabulars
  WHERE mtype = 'RO' AND tname IN ('salt.corr', 'ph.corr') AND refid = '-';

