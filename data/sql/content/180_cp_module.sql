-- Condensate-polishing module: a mixed bed behind an optional primary strong-acid cation filter.
-- The mixed bed is the mixed-bed module's: its data groups, settings, resins, regenerants,
-- capacity formulas, tables and plant diagram are taken over under the module type CP, so that
-- a change of the mixed-bed catalogue reaches the polisher as well. Only what the primary filter
-- and the conditioning of the condensate add is listed here.
-- Primary filter: a strong-acid cation resin in the hydrogen form (invented product "Polycat
-- SAC 8"), regenerated with hydrochloric acid; in ammonia service it holds about 1.2 eq/l when
-- regenerated at 100 g/l; its leakage is given as a share of the cations it receives.

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault)
  SELECT 'CP', vclass, vname, vtype, vunit,
         CASE WHEN vclass = 'project' AND vname = 'mtype' THEN 'CP' ELSE vdefault END
  FROM attributes WHERE mtype = 'MB';

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('CP', 'arrangement', 'use.primary.cation', 'bool', '', 'true'),
  ('CP', 'arrangement', 'cond.agent', 'string', '', 'Ammonia');

-- The plant's supply and service water and its waste water of a year, which the costs are
-- worked out on (the regenerants' yearly amounts stand in "op.amount.regen1" to "3").
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('CP', 'cost', 'op.amount.servwater', 'double', 'm3', '0'),
  ('CP', 'cost', 'op.amount.wastewater', 'double', 'm3', '0');

-- The primary filter is step 2 of the project (the mixed bed step 1): one filter with one
-- compartment, its resin component 1 and its acid step component 1. Its values are the mixed
-- bed's details of that step; these are the ones the mixed bed has no use for: its own run time
-- (0: the mixed bed's), the leakage it may let through (% of the cations it receives), its
-- throughput, the cation leakage the bed behind it sees, its net water, the acid delivered per
-- regeneration and the dilution water. The step's defaults that differ from the mixed bed's are
-- set when a new project is loaded.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('CP', 'step', 'lz', 'double', 'h', '0'),
  ('CP', 'step', 'leakage.max', 'double', '%', '2'),
  ('CP', 'step', 'wbrutto', 'double', 'm3', '0'),
  ('CP', 'step', 'leakage', 'double', 'meq/l', '0'),
  ('CP', 'step', 'wnetto', 'double', 'm3', '0'),
  ('CP', 'step', 'qnetto', 'double', 'm3/h', '0'),
  ('CP', 'stepcomp', 'rb.delivered', 'double', 'kg', '0'),
  ('CP', 'stepcomp', 'vol.dil', 'double', 'm3', '0'),
  ('CP', 'filter', 'h.cyl', 'double', 'mm', '0'),
  ('CP', 'filter', 'dpmax', 'double', 'kPa', '0'),
  ('CP', 'compcomp', 'vol.deliver', 'double', 'l', '0'),
  ('CP', 'compcomp', 'vol.total', 'double', 'l', '0'),
  ('CP', 'compcomp', 'vol.regen', 'double', 'l', '0'),
  ('CP', 'compcomp', 'vol.exhaust', 'double', 'l', '0');

INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval)
  SELECT 'CP', processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval
  FROM settings WHERE mtype = 'MB';

INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', 'GS', 'Polycat SAC 8', 'HCl', 'rmb.init', 'double', 'g/l', '100', '', 0, 0),
  ('CP', 'MB', '-', '-', 'primsac.nk.factor', 'double', '', '0.8', '', 0, 0),
  -- Bed volumes of washing water a new polisher's cation and anion regenerations start from,
  -- whatever the regenerant, and the range a slow rinse is held to.
  ('CP', '-', '-', '-', 'bv.ww.c.init', 'double', '', '4', '', 1.0, 10.0),
  ('CP', '-', '-', '-', 'bv.ww.a.init', 'double', '', '5', '', 1.0, 10.0),
  -- Bed volumes per hour a polisher's mixed bed is sized for when its water gives the anion resin
  -- nothing to size it by.
  ('CP', '-', '-', '-', 'svb.default', 'double', '1/h', '100', '', 0, 0),
  ('CP', '-', '-', '-', 'cond.agents', 'string', '', 'Ammonia;Morpholine;Ethanolamine', '', 0, 0);

INSERT INTO regenerants (mtype, regid, regkind, regmol, regname, regxml, status)
  SELECT 'CP', regid, regkind, regmol, regname, regxml, status FROM regenerants WHERE mtype = 'MB';

INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status)
  SELECT 'CP', processid, resin, resinkind, resintype, rseqno, status FROM resins WHERE mtype = 'MB';

-- The gel resin is the primary filter's default ('D'): a new project starts with it.
INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status) VALUES
  ('CP', 'GS', 'Polycat SAC 8', 'C', 'SAC', 1, 'D');

INSERT INTO functions (mtype, fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9)
  SELECT 'CP', fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9
  FROM functions WHERE mtype = 'MB';

INSERT INTO tabulars (mtype, tname, refid, tseqno, xval, yval)
  SELECT 'CP', tname, refid, tseqno, xval, yval FROM tabulars WHERE mtype = 'MB';

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT 'CP', processid, resin, regId, fname, fseqno, frefname FROM formulas2 WHERE mtype = 'MB';

INSERT INTO graphics (mtype, id, filename)
  SELECT 'CP', id, filename FROM graphics WHERE mtype = 'MB';

INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter,
                             compartment, component)
  SELECT 'CP', configid, textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component
  FROM graphicsconfigs WHERE mtype = 'MB';

-- Conditioning of the condensate: the alkalizing agent dosed in the water-steam cycle, the pH it
-- gives at the measuring and the plant temperature. The agents are the volatile bases of
-- water-steam cycles with their base constants at 25 degC (mol/l).
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('CP', 'liquid', 'alk.type', 'string', '', 'ph'),
  ('CP', 'liquid', 'alk.1.add.name', 'string', '', 'nh3'),
  ('CP', 'liquid', 'alk.1.name', 'string', '', 'nh4'),
  ('CP', 'liquid', 'alk.1.add.mgl', 'double', 'mg/l', '0'),
  ('CP', 'liquid', 'alk.1.add.meql', 'double', 'meq/l', '0'),
  ('CP', 'liquid', 'alk.1.mgl', 'double', 'mg/l', '0'),
  ('CP', 'liquid', 'alk.1.meql', 'double', 'meq/l', '0'),
  ('CP', 'liquid', 'alk.oh.mgl', 'double', 'mg/l', '0'),
  ('CP', 'liquid', 'alk.oh.meql', 'double', 'meq/l', '0'),
  ('CP', 'liquid', 'alk.sac.mgl', 'double', 'mg/l', '0'),
  ('CP', 'liquid', 'alk.sac.meql', 'double', 'meq/l', '0'),
  ('CP', 'liquid', 'alk.ph', 'double', '', '9.2'),
  ('CP', 'liquid', 'alk.ph.plant', 'double', '', '0'),
  ('CP', 'liquid', 'alk.ph.ref', 'double', '', '0'),
  ('CP', 'liquid', 'alk.temp.plant', 'double', '°C', '60'),
  ('CP', 'liquid', 'alk.temp.ref', 'double', '°C', '25'),
  ('CP', 'liquid', 'alk.temp', 'double', '°C', '25'),
  ('CP', 'liquid', 'alk.cond', 'double', 'uS/cm', '0');

INSERT INTO mediums (mtype, ionid1, medium1, ionid2, medium2, mseqno, kbvalue) VALUES
  ('CP', 'nh3', 'Ammonia', 'nh4', 'Ammonium', 1, 1.8e-5),
  ('CP', 'mor', 'Morpholine', 'mor.plus', 'Morpholinium', 2, 3.1e-6),
  ('CP', 'eta', 'Ethanolamine', 'eta.plus', 'Ethanolammonium', 3, 3.2e-5);

INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', '-', '-', 'ph.range', 'double', '', '9.2', '', 4.0, 11.0),
  ('CP', '-', '-', '-', 'ph.range.alk', 'double', '', '9.2', '', 7.0, 10.5);

-- Condensate comes back hot: the temperature fields accept it up to 150 degC.
UPDATE settings SET vdefault = '60', vminval = 1, vmaxval = 150
  WHERE mtype = 'CP' AND processid = '-' AND resin = '-' AND regid = '-' AND vname = 'temp.init';

-- The primary resin's line of the cost details.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('CP', 'cost', 'cc.cost.resin3', 'double', 'EUR/l', '2.5');

-- Sulphuric acid regenerates the primary resins to a lower capacity than hydrochloric acid
-- (calcium sulphate must not precipitate, so it is applied weaker and in more of it).
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', 'GS', 'Polycat SAC 8', 'H2SO4', 'rmb.init', 'double', 'g/l', '150', '', 0, 0),
  ('CP', 'GS', 'Polycat SAC 8 macro', 'H2SO4', 'rmb.init', 'double', 'g/l', '150', '', 0, 0),
  ('CP', '-', '-', 'H2SO4', 'bv.ww.c.init', 'double', '', '4', '', 1.0, 10.0);

-- Polishers and their primary filters run at 100 to 120 m/h: the mixed bed's velocity limits
-- are those of a polisher, not of a make-up water mixed bed (which stops at 60 m/h).
UPDATE settings SET vdefault = '110', vminval = 60, vmaxval = 120
  WHERE mtype = 'CP' AND processid = '-' AND resin = '-' AND regid = '-' AND vname = 'v.max.init';
UPDATE settings SET vdefault = '150'
  WHERE mtype = 'CP' AND processid = '-' AND resin = '-' AND regid = '-' AND vname = 'svb.max';
-- Settling after the backwash, for the bed and the primary filter alike (the row comes with the
-- mixed bed's settings; the polisher bounds it).
UPDATE settings SET vdefault = '5', vminval = 1, vmaxval = 30
  WHERE mtype = 'CP' AND processid = '-' AND resin = '-' AND regid = '-' AND vname = 't.set.init';

-- The design's checks judge each filter by the velocity range of its step's process: the
-- primary filter's ("GS") and the mixed bed's ("MB"), which is the polisher's bed range above.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', 'GS', '-', '-', 'v.max.init', 'double', 'm/h', '100', '', 60, 120),
  ('CP', 'MB', '-', '-', 'v.max.init', 'double', 'm/h', '110', '', 60, 120),
  ('CP', '-', '-', '-', 't.in.min', 'double', 'min', '20', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8', '-', 'sr', 'double', '%', '7', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8', '-', 'dp.coef', 'double', '', '1', '', 0, 0),
  ('CP', 'GS', 'Polycat SAC 8 macro', 'HCl', 'rmb.init', 'double', 'g/l', '100', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8 macro', '-', 'sr', 'double', '%', '5', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8 macro', '-', 'dp.coef', 'double', '', '0.9', '', 0, 0);

-- A strong-acid cation resin is larger in its regenerated (hydrogen) form than exhausted.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', 'Polycat SAC 8', '-', 'has.maxform', 'long', '', '1', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8 macro', '-', 'has.maxform', 'long', '', '1', '', 0, 0);

-- The highest feed water temperature each primary resin is offered for, as the bed's cation
-- resins'.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', 'Polycat SAC 8', '-', 'temp.max', 'double', '°C', '120', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8 macro', '-', 'temp.max', 'double', '°C', '120', '', 0, 0);

-- Operating capacity of the primary filter's resins over the acid level (g/l): in ammonia service
-- the gel resin holds 1.2 eq/l at 100 g/l of hydrochloric acid and 0.9 eq/l at 150 g/l of
-- sulphuric acid, the macroporous one 1.1 and 0.8 eq/l.
INSERT INTO functions (mtype, fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9) VALUES
  ('CP', 'nk.prim.sac.hcl', 'FORMULA', 'stepcomp/rmb', 40, 200, 'a0*(1-exp(-x/a1))', 1.57822270762, 70, 0, 0, 0, 0, 0, 0, 0, 0),
  ('CP', 'nk.prim.sac.h2so4', 'FORMULA', 'stepcomp/rmb', 60, 250, 'a0*(1-exp(-x/a1))', 1.20923721786, 110, 0, 0, 0, 0, 0, 0, 0, 0),
  ('CP', 'nk.prim.sac.macro.hcl', 'FORMULA', 'stepcomp/rmb', 40, 200, 'a0*(1-exp(-x/a1))', 1.44670414865, 70, 0, 0, 0, 0, 0, 0, 0, 0),
  ('CP', 'nk.prim.sac.macro.h2so4', 'FORMULA', 'stepcomp/rmb', 60, 250, 'a0*(1-exp(-x/a1))', 1.07487752699, 110, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname) VALUES
  ('CP', 'GS', 'Polycat SAC 8', 'HCl', 'nk', 1, 'nk.prim.sac.hcl'),
  ('CP', 'GS', 'Polycat SAC 8', 'H2SO4', 'nk', 1, 'nk.prim.sac.h2so4'),
  ('CP', 'GS', 'Polycat SAC 8 macro', 'HCl', 'nk', 1, 'nk.prim.sac.macro.hcl'),
  ('CP', 'GS', 'Polycat SAC 8 macro', 'H2SO4', 'nk', 1, 'nk.prim.sac.macro.h2so4');

-- A primary filter run to a larger permitted cation leakage is exhausted later: its operating
-- capacity rises with the leakage it may let through, by a factor that is 1 at the catalogue's
-- default leakage of 2 %, 0.9 at none and about 1.06 at the most (authored, not measured).
INSERT INTO functions (mtype, fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9) VALUES
  ('CP', 'nk.prim.leakage', 'FORMULA', 'step/leakage.max', 0, 50, 'a0-a1*exp(-x/a2)', 1.05819767068693, 0.158197670686933, 2, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT 'CP', 'GS', resin, regId, 'nk', 2, 'nk.prim.leakage'
  FROM formulas2 WHERE mtype = 'CP' AND processid = 'GS' AND fname = 'nk' AND fseqno = 1;

-- The polisher's capacity models by process: "MB" for the mixed bed's resins, "GS" for the primary
-- filter's. A cation resin's model is named after the conditioning agent the condensate carries
-- ("nk." and the agent's key; "nk." alone for a condensate without one), since the amine or
-- ammonia is the cation load it takes up; the anion resin's keep their names. Until measured
-- capacities per agent are known, every agent's model is the resin's model in ammonia service.
-- The mixed bed's cation resin of a polisher is judged by the cation leakage the bed may let
-- through and the resistivity it is run to: its capacity over the permitted leakage (eq/l), times
-- the mixed bed's end-point factor. Each curve gives the capacity of the mixed bed's resin at the
-- catalogue's defaults (acid level 80 g/l of hydrochloric or 120 g/l of sulphuric acid, condensate
-- at 60 degC) at the default leakage of 2 %, 95 % of it at none and at most 3 % more (authored,
-- not measured).
INSERT INTO functions (mtype, fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9) VALUES
  ('CP', 'nk.mb.sac.hcl.leakage', 'FORMULA', 'step/leakage.max', 0, 50, 'a0-a1*exp(-x/a2)', 1.37168570108538, 0.105430827134235, 2, 0, 0, 0, 0, 0, 0, 0),
  ('CP', 'nk.mb.sac.macro.hcl.leakage', 'FORMULA', 'step/leakage.max', 0, 50, 'a0-a1*exp(-x/a2)', 1.2633947246839, 0.097107340781532, 2, 0, 0, 0, 0, 0, 0, 0),
  ('CP', 'nk.mb.sac.h2so4.leakage', 'FORMULA', 'step/leakage.max', 0, 50, 'a0-a1*exp(-x/a2)', 1.05587344926645, 0.081156791980228, 2, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT 'CP', 'MB', m.resin, m.regId, 'nk.' || a.agent, m.fseqno, m.frefname
  FROM (SELECT 'MB SAC gel 1' AS resin, 'HCl' AS regId, 1 AS fseqno, 'nk.mb.sac.hcl.leakage' AS frefname
        UNION ALL SELECT 'MB SAC gel 1', 'HCl', 2, 'nk.endpoint.ws'
        UNION ALL SELECT 'MB SAC gel 1', 'H2SO4', 1, 'nk.mb.sac.h2so4.leakage'
        UNION ALL SELECT 'MB SAC gel 1', 'H2SO4', 2, 'nk.endpoint.ws'
        UNION ALL SELECT 'MB SAC macro 1', 'HCl', 1, 'nk.mb.sac.macro.hcl.leakage'
        UNION ALL SELECT 'MB SAC macro 1', 'HCl', 2, 'nk.endpoint.ws') m,
       (SELECT ionid1 AS agent FROM mediums WHERE mtype = 'CP' UNION SELECT '') a;

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT 'CP', 'MB', resin, regId, fname, fseqno, frefname
  FROM formulas2 WHERE mtype = 'MB' AND processid = '-' AND regId = 'NaOH';

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT 'CP', 'GS', f.resin, f.regId, 'nk.' || a.agent, f.fseqno, f.frefname
  FROM formulas2 f, (SELECT ionid1 AS agent FROM mediums WHERE mtype = 'CP' UNION SELECT '') a
  WHERE f.mtype = 'CP' AND f.processid = 'GS' AND f.fname = 'nk';

-- An amine is a larger, weaker base than ammonia: a strong-acid cation resin holds it less firmly
-- and is run to a smaller share of its capacity before the amine slips. The cation resins' models
-- for a condensate conditioned with morpholine or ethanolamine are those in ammonia service with a
-- factor on the capacity (a constant over the water temperature); ammonia and a condensate without
-- an agent keep the models as they are.
INSERT INTO functions (mtype, fname, ftype, xparam, xminval, xmaxval, formula, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9) VALUES
  ('CP', 'nk.agent.mor', 'FORMULA', 'liquid/temp', 0, 150, 'a0', 0.85, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  ('CP', 'nk.agent.eta', 'FORMULA', 'liquid/temp', 0, 150, 'a0', 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname)
  SELECT DISTINCT 'CP', f.processid, f.resin, f.regId, f.fname, 99, 'nk.agent.' || substr(f.fname, 4)
  FROM formulas2 f
  WHERE f.mtype = 'CP' AND f.processid IN ('MB', 'GS') AND f.fname IN ('nk.mor', 'nk.eta');

-- Bed expansion of the primary resins (% over the backwash velocity in m/h at 20 degC).
INSERT INTO bedexpansion (resin, formula, a0, a1) VALUES
  ('Polycat SAC 8', 'a0+a1*x', 0, 4.0),
  ('Polycat SAC 8 macro', 'a0+a1*x', 0, 3.5);

-- The primary filter's waste is neutralised with the plant's (its step carries the switch), and
-- vessels above this diameter are named.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', '-', '-', 'primsac.neutralization', 'bool', '', 'false', '', 0, 0),
  ('CP', '-', '-', '-', 'd.limit.warning', 'double', 'mm', '4000', '', 400, 4000);

-- Limits of the primary filter: acid levels above which a strong-acid cation resin gains hardly
-- any capacity (the capacity models end there), the pressure loss its bed and nozzles are built
-- for, and the vessel steps of the US round system (the mixed bed always rounds by ISO).
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', 'GS', '-', 'HCl', 'rmb.limit.high', 'double', 'g/l', '200', '', 0, 0),
  ('CP', 'GS', '-', 'H2SO4', 'rmb.limit.high', 'double', 'g/l', '250', '', 0, 0),
  -- The polisher's mixed bed: levels near the top of what its regeneration is entered with,
  -- above which the bed's extra capacity hardly pays for the chemicals.
  ('CP', 'MB', '-', 'HCl', 'rmb.limit.high', 'double', 'g/l', '130', '', 0, 0),
  ('CP', 'MB', '-', 'H2SO4', 'rmb.limit.high', 'double', 'g/l', '180', '', 0, 0),
  ('CP', 'MB', '-', 'NaOH', 'rmb.limit.high', 'double', 'g/l', '130', '', 0, 0),
  ('CP', '-', 'Polycat SAC 8', '-', 'dp.max', 'double', 'kPa', '200', '0-300', 0, 300),
  ('CP', '-', 'Polycat SAC 8 macro', '-', 'dp.max', 'double', 'kPa', '200', '0-300', 0, 300),
  ('CP', '-', '-', '-', 'd.round.us', 'double', 'mm', '152.4', '', 0, 0),
  ('CP', '-', '-', '-', 'd.round2.us', 'double', 'mm', '76.2', '', 0, 0);

-- A macroporous primary resin: a little less capacity, more resistant to the temperature and
-- pressure swings of condensate service.
INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status) VALUES
  ('CP', 'GS', 'Polycat SAC 8 macro', 'C', 'SAC', 2, 'A');

-- Plant drawings of a polisher: with its primary cation filter ahead of the mixed bed, and the
-- mixed bed alone. Both fill their texts from one set of values "CP": the plant's flows, the
-- primary filter's vessel and resin (0) and the bed's vessel and its two resins (1, 2).
INSERT INTO graphics (mtype, id, filename) VALUES
  ('CP', 'CP_PRIMCAT_MIXED_BED', 'cp_polisher.svg'),
  ('CP', 'CP_MIXED_BED', 'mb_mixed_bed.svg');

INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter,
                             compartment, component) VALUES
  ('CP', 'CP', 'T_FEED_FLOW', 'T_DETAIL', 'project/qbrutto', 3, 1, -1, -1, -1, -1, -1),
  ('CP', 'CP', 'T_PRODUCT_FLOW', 'T_DETAIL', 'project/qnetto', 3, 1, -1, -1, -1, -1, -1),
  ('CP', 'CP', 'T_D0', 'T_DETAIL', 'filter/d', 4, 1, -1, 2, 1, -1, -1),
  ('CP', 'CP', 'T_HCYL0', 'T_DETAIL', 'compartment/h.cyl', 4, 1, -1, 2, 1, 1, -1),
  ('CP', 'CP', 'T_RESIN0', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 2, 1, 1, 1),
  ('CP', 'CP', 'T_VOL0', 'T_DETAIL', 'compcomp/vol', 4, 1, -1, 2, 1, 1, 1),
  ('CP', 'CP', 'T_D1', 'T_DETAIL', 'filter/d', 4, 1, -1, 1, 1, -1, -1),
  ('CP', 'CP', 'T_HCYL1', 'T_DETAIL', 'compartment/h.cyl', 4, 1, -1, 1, 1, 1, -1),
  ('CP', 'CP', 'T_RESIN1', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 1, 1, 1, 1),
  ('CP', 'CP', 'T_VOL1', 'T_DETAIL', 'compcomp/vol', 4, 1, -1, 1, 1, 1, 1),
  ('CP', 'CP', 'T_RESIN2', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 1, 1, 1, 2),
  ('CP', 'CP', 'T_VOL2', 'T_DETAIL', 'compcomp/vol', 4, 1, -1, 1, 1, 1, 2);

-- The pressure loss a polisher's mixed-bed resins are built for at the high velocities of
-- condensate service (bed and nozzles); the filter page judges each resin's loss by it.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', 'MB SAC gel 1', '-', 'dp.max', 'double', 'kPa', '250', '0-300', 0, 300),
  ('CP', '-', 'MB SAC macro 1', '-', 'dp.max', 'double', 'kPa', '250', '0-300', 0, 300),
  ('CP', '-', 'MB SBA type 1 gel 1', '-', 'dp.max', 'double', 'kPa', '250', '0-300', 0, 300),
  ('CP', '-', 'MB SBA type 1 macro 1', '-', 'dp.max', 'double', 'kPa', '250', '0-300', 0, 300);

-- The cation leakage (% of the feed's cations) a primary filter may be designed to let through
-- to the mixed bed, and the cation : anion volume ratio a polisher's mixed bed may be given.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', '-', '-', 'cation.leakage', 'double', '%', '2', '0-50', 0, 50),
  ('CP', '-', '-', '-', 'ratio.mixbed', 'double', '', '1.5', '1-2.5', 1, 2.5);

-- A vessel's freeboard over its bed (% of the bed's height) that a new project starts from, for
-- the bed and the primary filter alike: room for the bed to expand in the backwash.
UPDATE attributes SET vdefault = '80' WHERE mtype = 'CP' AND vclass = 'compartment' AND vname = 'h.fb.ratio.in';
