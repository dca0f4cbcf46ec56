-- Demineralization check (module type "VEC"). The check rates the lines the demineralization
-- module designs, with the same resins, regenerants, capacity models, settings, regeneration
-- vocabulary, detail attributes and plant graphics: its rows are those of module type "VE",
-- taken over here so that both modules always read the same catalogue.

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault)
  SELECT 'VEC', vclass, vname, vtype, vunit, vdefault FROM attributes WHERE mtype = 'VE';
INSERT INTO processes (mtype, processid, description)
  SELECT 'VEC', processid, description FROM processes WHERE mtype = 'VE';
INSERT INTO processconfigs (mtype, processid, configId, steptype, liquidtype, pcseqno)
  SELECT 'VEC', processid, configId, steptype, liquidtype, pcseqno FROM processconfigs WHERE mtype = 'VE';
INSERT INTO regenerants (mtype, regid, regkind, regmol, regname, regxml, status)
  SELECT 'VEC', regid, regkind, regmol, regname, regxml, status FROM regenerants WHERE mtype = 'VE';
-- The polisher's resins (kind "P") come with them, so that a stored line keeps its polisher resin.
INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status)
  SELECT 'VEC', processid, resin, resinkind, resintype, rseqno, status FROM resins WHERE mtype = 'VE';
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval)
  SELECT 'VEC', processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval
  FROM settings WHERE mtype = 'VE';
INSERT INTO tabulars (mtype, tname, refid, tseqno, xval, yval)
  SELECT 'VEC', tname, refid, tseqno, xval, yval FROM tabulars WHERE mtype = 'VE';
INSERT INTO functions (mtype, fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9)
  SELECT 'VEC', fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9
  FROM functions WHERE mtype = 'VE';
INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT 'VEC', processid, resin, regId, fname, fseqno, frefname FROM formulas2 WHERE mtype = 'VE';
INSERT INTO backwashmediums (mtype, id, label, status)
  SELECT 'VEC', id, label, status FROM backwashmediums WHERE mtype = 'VE';
INSERT INTO regseqtypes (mtype, id, label, velocityinputallowed, timeinputallowed, status)
  SELECT 'VEC', id, label, velocityinputallowed, timeinputallowed, status FROM regseqtypes WHERE mtype = 'VE';
INSERT INTO regseqdirections (mtype, id, label, status)
  SELECT 'VEC', id, label, status FROM regseqdirections WHERE mtype = 'VE';
INSERT INTO regseqmediums (mtype, id, label, medium, status, seqno)
  SELECT 'VEC', id, label, medium, status, seqno FROM regseqmediums WHERE mtype = 'VE';
INSERT INTO regseqtypetomediums (mtype, regseqtype, medium)
  SELECT 'VEC', regseqtype, medium FROM regseqtypetomediums WHERE mtype = 'VE';
INSERT INTO graphics (mtype, id, filename)
  SELECT 'VEC', id, filename FROM graphics WHERE mtype = 'VE';
INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter,
                             compartment, component)
  SELECT 'VEC', configid, textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component
  FROM graphicsconfigs WHERE mtype = 'VE';

-- The judgement of the line in service: the run time or the net water per cycle it reaches, and
-- what follows from it against the rating.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VEC', 'cost', 'perf.runtime', 'double', 'h', '0'),
  ('VEC', 'cost', 'perf.netcap', 'double', 'm3', '0'),
  ('VEC', 'cost', 'perf.eff.costop', 'double', 'EUR/m3', '0'),
  ('VEC', 'cost', 'perf.costop.incr', 'double', 'EUR/m3', '0'),
  ('VEC', 'cost', 'perf.netcap.decr', 'double', 'm3', '0'),
  ('VEC', 'cost', 'perf.total', 'double', '%', '0'),
  ('VEC', 'cost', 'perf.indicator', 'long', '', '0');

-- Declines of the net water per cycle against the rating (per cent of the rated net throughput)
-- below which the performance counts as critical or as considerably high.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VEC', '-', '-', '-', 'perf.limit.crit', 'double', '%', '75', '', 0.0, 100.0),
  ('VEC', '-', '-', '-', 'perf.limit.high', 'double', '%', '85', '', 0.0, 100.0);

-- The compartment count a filter of the check starts with (a filter of one compartment, as a new
-- line has), within the one to five compartments a filter takes.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VEC', '-', '-', '-', 'compartmentcount.init', 'long', '', '1', '', 1.0, 5.0);


-- How the regenerant of the installed line is given: a level per litre of resin ("specific"),
-- the volume of the solution as supplied ("volume", step "vol.d") or the total amount per
-- regeneration ("amount", step "rb.ges").
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VEC', 'arrangement', 'rm.specification', 'string', '', 'specific'),
  ('VEC', 'step', 'vol.d', 'double', 'l', '0');

-- A multistep vessel's chambers swell by the expansion rate of their resin between the exhausted
-- and the regenerated form; the rates are the swelling figures of the same resins.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval)
  SELECT 'VEC', processid, resin, regid, 'rate.exp', vtype, vunit, vdefault, vrange, vminval, vmaxval
  FROM settings WHERE mtype = 'VE' AND vname = 'sr';

-- The safety factor a rating starts from; every rating stores the factor it used here.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VEC', 'compcomp', 'sf.init', 'double', '', '0');

-- The highest velocity the vessel of a multistep check is rated to carry ("filter/vmax") comes
-- with the demineralization module's filter details.
