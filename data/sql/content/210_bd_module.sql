-- Ion-exchange basic design module: default details of its data groups, module settings, the
-- feed mediums, regenerants, conditioners and mixed-regenerant concentrations it offers.
-- Lengths in mm, resin volumes in litres, velocities in m/h, concentrations in % by mass.
-- A new design is a 10 m3/h plant in a 1000 mm vessel (a small softener or filter of 5 to 20 m3/h gets a bed
-- of about 0.8 to 1.5 m in it) and injects its chemicals at 2 m/h (about 2 to 4 BV/h there, so a
-- brine is in contact with the resin for half an hour, not a few minutes).

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('BD', 'project', 'mtype', 'string', '', 'BD'),
  ('BD', 'project', 'mversion', 'long', '', '100'),
  ('BD', 'project', 'master.version', 'long', '', '1'),
  ('BD', 'project', 'prj.uuid', 'string', '', ''),
  ('BD', 'project', 'prj.no', 'string', '', ''),
  ('BD', 'project', 'prj.date', 'date', '', ''),
  ('BD', 'project', 'mod.date', 'date', '', ''),
  ('BD', 'project', 'prj.title', 'string', '', ''),
  ('BD', 'project', 'prj.subtitle', 'string', '', ''),
  ('BD', 'project', 'ac.name', 'string', '', ''),
  ('BD', 'project', 'ac.agent', 'string', '', ''),
  ('BD', 'project', 'ac.location', 'string', '', ''),
  ('BD', 'project', 'ac.phone', 'string', '', ''),
  ('BD', 'project', 'ac.fax', 'string', '', ''),
  ('BD', 'project', 'ac.mail', 'string', '', ''),
  ('BD', 'project', 'status', 'long', '', '0'),
  ('BD', 'project', 'status.high', 'long', '', '0'),
  ('BD', 'project', 'msg.flags.1', 'long', '', '0'),
  ('BD', 'project', 'msg.flags.2', 'long', '', '0'),
  ('BD', 'project', 'unit.system', 'string', '', 'iso'),
  ('BD', 'project', 'round.system', 'string', '', 'iso'),
  ('BD', 'project', 'printout.language', 'string', '', 'en_GB'),
  ('BD', 'project', 'regseq.remarks', 'string', '', ''),
  ('BD', 'project', 'feed.input.mode', 'string', '', 'INPUT_FULL'),
  ('BD', 'project', 'plant.design.inputmode', 'string', '', 'CALC_BY_FLOWRATE_BV'),
  ('BD', 'project', 'qbrutto', 'double', 'm3/h', '10'),
  ('BD', 'project', 'qbrutto.bv', 'double', 'BV/h', '20'),
  ('BD', 'project', 'lz', 'double', 'h', '24'),
  ('BD', 'project', 'lz.days', 'double', 'd', '1'),
  ('BD', 'project', 'wbrutto', 'double', 'm3', '0'),
  ('BD', 'project', 'wbrutto.bv', 'double', 'BV', '0'),
  ('BD', 'feedcomposition', 'medium', 'string', '', 'FM_WATER'),
  ('BD', 'feedcomposition', 'temp', 'double', '°C', '20'),
  ('BD', 'feedcomposition', 'tempdisplayunit', 'string', '', '°C'),
  ('BD', 'feedcomposition', 'density', 'double', 'g/cm3', '1'),
  -- Water's own viscosity at the 20 degC above, as its correlation gives it (to the last digit),
  -- so that a new project's medium is complete from its creation and showing it changes nothing.
  ('BD', 'feedcomposition', 'viscosity', 'double', '', '0.93757219199999986'),
  ('BD', 'feedcomposition', 'toc.informal', 'double', 'mg/l', '0'),
  ('BD', 'feedcomposition', 'manual.density.input', 'bool', '', 'false'),
  ('BD', 'feedcomposition', 'manual.viscosity.input', 'bool', '', 'false'),
  ('BD', 'feedcomposition', 'ph', 'double', '', '7'),
  ('BD', 'feedcomposition', 'phAdjusted', 'bool', '', 'false'),
  ('BD', 'feedcomposition', 'use.effluent.input', 'bool', '', 'false'),
  ('BD', 'feedcomposition', 'remarks', 'string', '', ''),
  ('BD', 'feedcomposition', 'organics.inputtype', 'string', '', 'KMNO4'),
  ('BD', 'feedcomposition', 'organics.value', 'double', 'mg/l', '0'),
  ('BD', 'feedcomposition', 'conc.mgl', 'double', 'mg/l', '0'),
  ('BD', 'feedcomposition', 'conc.mmoll', 'double', 'mmol/l', '0'),
  ('BD', 'feedcomposition', 'conc.meql', 'double', 'meq/l', '0'),
  ('BD', 'feedcomposition', 'conc.mgkg', 'double', 'mg/kg', '0'),
  ('BD', 'feedcomposition', 'conc.ueql', 'double', '', '0'),
  ('BD', 'feedcomposition', 'conc.ppb', 'double', 'ppb', '0'),
  ('BD', 'feedcomposition', 'conc.ppt', 'double', '', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.mgl', 'double', 'mg/l', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.mmoll', 'double', 'mmol/l', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.meql', 'double', 'meq/l', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.mgkg', 'double', 'mg/kg', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.ueql', 'double', '', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.ppb', 'double', 'ppb', '0'),
  ('BD', 'feedcomposition', 'conc.effluent.ppt', 'double', '', '0'),
  ('BD', 'step', 'use.regeneration', 'bool', '', 'true'),
  ('BD', 'step', 'use.conditioning', 'bool', '', 'false'),
  ('BD', 'step', 'use.backwash', 'bool', '', 'true'),
  ('BD', 'step', 'rm', 'string', '', 'NaCl'),
  ('BD', 'step', 'rmb', 'double', 'g/l', '120'),
  ('BD', 'step', 'rmb.unit', 'string', '', 'g/l'),
  ('BD', 'step', 'regen.dilution.count', 'long', '', '1'),
  ('BD', 'step', 'konz.a', 'double', '%', '10'),
  ('BD', 'step', 'konz.a2', 'double', '%', '10'),
  ('BD', 'step', 'konz.a3', 'double', '%', '10'),
  ('BD', 'step', 'konz.a.portion', 'double', '%', '100'),
  ('BD', 'step', 'konz.a2.portion', 'double', '%', '0'),
  ('BD', 'step', 'konz.a3.portion', 'double', '%', '0'),
  ('BD', 'step', 'konz.d', 'double', '%', '26'),
  ('BD', 'step', 'mixedregconc', 'string', '', 'NACL10NAOH2'),
  ('BD', 'step', 'reg.temp', 'double', '°C', '20'),
  ('BD', 'step', 'reg.rb', 'double', 'kg', '0'),
  ('BD', 'step', 'reg.rb2', 'double', 'kg', '0'),
  ('BD', 'step', 'reg.rb3', 'double', 'kg', '0'),
  ('BD', 'step', 'vol.reg.a', 'double', 'l', '0'),
  ('BD', 'step', 'vol.reg.a2', 'double', 'l', '0'),
  ('BD', 'step', 'vol.reg.a3', 'double', 'l', '0'),
  ('BD', 'step', 'vol.reg.d', 'double', 'l', '0'),
  ('BD', 'step', 'vol.reg.d2', 'double', 'l', '0'),
  ('BD', 'step', 'vol.reg.d3', 'double', 'l', '0'),
  ('BD', 'step', 'cond.chemical', 'string', '', ''),
  ('BD', 'step', 'cond.consumption', 'double', 'g/l', '0'),
  ('BD', 'step', 'cond.consumption.unit', 'string', '', 'g/l'),
  ('BD', 'step', 'cond.konz.a', 'double', '%', '0'),
  ('BD', 'step', 'cond.konz.a.portion', 'double', '%', '100'),
  ('BD', 'step', 'cond.konz.a2.portion', 'double', '%', '0'),
  ('BD', 'step', 'cond.konz.a3.portion', 'double', '%', '0'),
  ('BD', 'step', 'cond.konz.d', 'double', '%', '0'),
  ('BD', 'step', 'cond.temp', 'double', '°C', '20'),
  ('BD', 'step', 'cond.rb', 'double', 'kg', '0'),
  ('BD', 'step', 'vol.cond.a', 'double', 'l', '0'),
  ('BD', 'step', 'vol.cond.d', 'double', 'l', '0'),
  ('BD', 'step', 'bw.temp', 'double', '°C', '20'),
  ('BD', 'filter', 'compartment.count', 'long', '', '1'),
  ('BD', 'filter', 'flow.direction', 'string', '', 'Down'),
  ('BD', 'filter', 'd', 'double', 'mm', '1000'),
  ('BD', 'filter', 'use.inert', 'bool', '', 'false'),
  ('BD', 'filter', 'fa', 'double', 'm2', '0'),
  ('BD', 'filter', 'v', 'double', 'm/h', '0'),
  ('BD', 'filter', 'h.cyl', 'double', 'mm', '0'),
  ('BD', 'filter', 'vol.resin', 'double', 'l', '0'),
  ('BD', 'filter', 'dp', 'double', 'kPa', '0'),
  ('BD', 'filter', 'contact.time', 'double', 'min', '0'),
  ('BD', 'compartment', 'h.fb.ratio.in', 'double', '%', '50'),
  ('BD', 'compartment', 'h.fb.ratio', 'double', '%', '0'),
  ('BD', 'compartment', 'h.fb', 'double', 'mm', '0'),
  ('BD', 'compartment', 'vol.inert', 'double', 'l', '0'),
  ('BD', 'compartment', 'sh.inert', 'double', 'mm', '0'),
  ('BD', 'compartment', 'vol.resin', 'double', 'l', '0'),
  ('BD', 'compartment', 'dp', 'double', 'kPa', '0'),
  ('BD', 'compcomp', 'resin.name', 'string', '', 'SAC gel 1'),
  ('BD', 'compcomp', 'dp.coef', 'double', '', '1'),
  ('BD', 'compcomp', 'nk', 'double', 'eq/l', '1'),
  ('BD', 'compcomp', 'nk.unit', 'string', '', 'eq/l'),
  ('BD', 'compcomp', 'edited', 'bool', '', 'false'),
  ('BD', 'compcomp', 'vol', 'double', 'l', '0'),
  ('BD', 'compcomp', 'sh.deliver', 'double', 'mm', '0'),
  ('BD', 'compcomp', 'dp', 'double', 'kPa', '0'),
  ('BD', 'compcomp', 'il', 'double', 'eq', '0'),
  ('BD', 'compcomp', 'ilg', 'double', 'g', '0');

INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('BD', '-', '-', '-', 'vol.round.iso', 'double', 'l', '25', '', 0, 0),
  ('BD', '-', '-', '-', 'vol.round.us', 'double', 'l', '28.3168', '', 0, 0),
  ('BD', '-', '-', '-', 'h.cyl.round.iso', 'double', 'mm', '100', '', 0, 0),
  ('BD', '-', '-', '-', 'h.cyl.round.us', 'double', 'mm', '152.4', '', 0, 0),
  ('BD', '-', '-', '-', 'fh.inert', 'double', '', '0.5', '', 0, 0),
  ('BD', '-', '-', '-', 'bwfactor.safety', 'double', '', '1.1', '', 0, 0),
  ('BD', '-', '-', '-', 'v.in.init', 'double', 'm/h', '2', '', 0, 0);

INSERT INTO feedmediums (mtype, id, name, tempmin, tempmax, density) VALUES
  ('BD', 'FM_WATER', 'Water', 1, 90, 1.0);

INSERT INTO regenerants (mtype, regid, regkind, regmol, regname, regxml, status) VALUES
  ('BD', 'NaCl', 'C', 0.05844, 'Sodium chloride (salt)', 'nacl', 'D'),
  ('BD', 'HCl', 'C', 0.03646, 'Hydrochloric acid', 'hcl', 'A'),
  ('BD', 'H2SO4', 'C', 0.04904, 'Sulphuric acid', 'h2so4', 'A'),
  ('BD', 'NaOH', 'A', 0.04000, 'Sodium hydroxide', 'naoh', 'D'),
  ('BD', 'NaCl/NaOH', 'M', 0.05844, 'Sodium chloride with sodium hydroxide', 'naclnaoh', 'D');

INSERT INTO mixedregensconcentrations (mtype, regid, id, label, conc1, conc2) VALUES
  ('BD', 'NaCl/NaOH', 'NACL10NAOH1', '10 % NaCl + 1 % NaOH', 10, 1),
  ('BD', 'NaCl/NaOH', 'NACL10NAOH2', '10 % NaCl + 2 % NaOH', 10, 2),
  ('BD', 'NaCl/NaOH', 'NACL10NAOH3', '10 % NaCl + 3 % NaOH', 10, 3);

-- Resins and adsorbers of a basic design, with their pressure-drop coefficients.
INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status) VALUES
  ('BD', '-', 'SAC gel 1', 'C', 'SAC', 1, 'D'),
  ('BD', '-', 'SAC macro 1', 'C', 'SAC', 2, 'A'),
  ('BD', '-', 'WAC macro 1', 'C', 'WAC', 3, 'A'),
  ('BD', '-', 'SBA type 1 gel 1', 'A', 'SBA', 4, 'A'),
  ('BD', '-', 'SBA type 1 macro 1', 'A', 'SBA', 5, 'A'),
  ('BD', '-', 'SBA type 2 gel 1', 'A', 'SBA', 6, 'A'),
  ('BD', '-', 'WBA macro 1', 'A', 'WBA', 7, 'A');

INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('BD', '-', 'SAC gel 1', '-', 'dp.coef', 'double', '', '1', '', 0, 0),
  ('BD', '-', 'SAC macro 1', '-', 'dp.coef', 'double', '', '0.9', '', 0, 0),
  ('BD', '-', 'WAC macro 1', '-', 'dp.coef', 'double', '', '1', '', 0, 0),
  ('BD', '-', 'SBA type 1 gel 1', '-', 'dp.coef', 'double', '', '1.1', '', 0, 0),
  ('BD', '-', 'SBA type 1 macro 1', '-', 'dp.coef', 'double', '', '1', '', 0, 0),
  ('BD', '-', 'SBA type 2 gel 1', '-', 'dp.coef', 'double', '', '1.1', '', 0, 0),
  ('BD', '-', 'WBA macro 1', '-', 'dp.coef', 'double', '', '1', '', 0, 0);

-- Regeneration-sequence vocabulary of a basic design: the step types (the regenerant dilutions
-- and the conditioning are kept in line with the plant design by the project), directions and
-- the waters and chemicals a step uses.
INSERT INTO regseqtypes (mtype, id, label, velocityinputallowed, timeinputallowed, status) VALUES
  ('BD', 'REGSEQ_BW', 'Backwash', 1, 1, 'S'),
  ('BD', 'REGSEQ_SETTLE', 'Settling', 0, 1, 'S'),
  ('BD', 'REGSEQ_REGEN', 'Regenerant injection, 1st dilution', 1, 1, 'S'),
  ('BD', 'REGSEQ_REGEN_SECOND', 'Regenerant injection, 2nd dilution', 1, 1, 'S'),
  ('BD', 'REGSEQ_REGEN_THIRD', 'Regenerant injection, 3rd dilution', 1, 1, 'S'),
  ('BD', 'REGSEQ_DISPL', 'Displacement (slow rinse)', 1, 1, 'S'),
  ('BD', 'REGSEQ_COND', 'Conditioning', 1, 1, 'S'),
  ('BD', 'REGSEQ_RINSE', 'Fast rinse', 1, 1, 'S');

INSERT INTO regseqdirections (mtype, id, label, status) VALUES
  ('BD', 'UP', 'Upflow', 'S'),
  ('BD', 'DOWN', 'Downflow', 'S'),
  ('BD', 'NONE', 'No flow', 'S');

INSERT INTO regseqmediums (mtype, id, label, medium, status, seqno) VALUES
  ('BD', 'REGSEQ_TAP_WATER', 'Raw water', 'water', 'S', 1),
  ('BD', 'REGSEQ_DEMI_WATER', 'Demineralized water', 'water', 'S', 2),
  ('BD', 'NaCl', 'Sodium chloride', 'NaCl', 'S', 3),
  ('BD', 'HCl', 'Hydrochloric acid', 'HCl', 'S', 4),
  ('BD', 'H2SO4', 'Sulphuric acid', 'H2SO4', 'S', 5),
  ('BD', 'NaOH', 'Sodium hydroxide', 'NaOH', 'S', 6),
  ('BD', 'NaCl/NaOH', 'Sodium chloride with sodium hydroxide', 'NaCl/NaOH', 'S', 7),
  ('BD', 'REGSEQ_NONE', 'None', '-', 'S', 8);

-- Conditioners a basic design may use after the regeneration.
INSERT INTO conditioners (mtype, condid, condkind, regkind, regmol, regname, regxml, status) VALUES
  ('BD', 'NaCl', 'C', 'A', 0.05844, 'Sodium chloride (salt)', 'nacl', 'A'),
  ('BD', 'NaOH', 'C', 'C', 0.04000, 'Sodium hydroxide', 'naoh', 'A');

-- What-if pairs of the plant design page: (input, result).
INSERT INTO whatifdetails (mtype, id, label, detail, liquidid, stepid, filterid, compartid, compid, type) VALUES
  ('BD', 1, 'Specific flow rate', 'project/qbrutto.bv', -1, -1, -1, -1, -1, ''),
  ('BD', 2, 'Resin volume', 'compcomp/vol', -1, 1, 1, 1, 1, ''),
  ('BD', 3, 'Cycle time', 'project/lz', -1, -1, -1, -1, -1, ''),
  ('BD', 4, 'Filter diameter', 'filter/d', -1, 1, 1, -1, -1, ''),
  ('BD', 5, 'Velocity', 'filter/v', -1, 1, 1, -1, -1, ''),
  ('BD', 6, 'Pressure drop', 'filter/dp', -1, 1, 1, -1, -1, ''),
  ('BD', 7, 'Operating capacity', 'compcomp/nk', -1, 1, 1, 1, 1, '');
INSERT INTO whatiftables (mtype, tablename, detail1, detail2) VALUES
  ('BD', 'regparm_plantfilter', 1, 2),
  ('BD', 'regparm_plantfilter', 1, 3),
  ('BD', 'regparm_plantfilter', 4, 5),
  ('BD', 'regparm_plantfilter', 4, 6),
  ('BD', 'regparm_plantfilter', 7, 3);

-- Plant drawings of the single filter, down-flow and up-flow, with the values they show.
INSERT INTO graphics (mtype, id, filename) VALUES
  ('BD', 'DOWN_SINGLE_FILTER', 'bd_down_single.svg'),
  ('BD', 'UP_SINGLE_FILTER', 'bd_up_single.svg');

INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter,
                             compartment, component) VALUES
  ('BD', 'SINGLE_FILTER_BD', 'T_FEED_FLOW', 'T_DETAIL', 'project/qbrutto', 4, 1, -1, -1, -1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_THROUGHPUT', 'T_DETAIL', 'project/wbrutto', 6, 1, -1, -1, -1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_LZ', 'T_DETAIL', 'project/lz', 3, 1, -1, -1, -1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_D', 'T_DETAIL', 'filter/d', 4, 1, -1, 1, 1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_HCYL', 'T_DETAIL', 'filter/h.cyl', 4, 1, -1, 1, 1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_DP', 'T_DETAIL', 'filter/dp', 3, 1, -1, 1, 1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_FB', 'T_DETAIL', 'compartment/h.fb', 4, 1, -1, 1, 1, 1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_RESIN', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 1, 1, 1, 1),
  ('BD', 'SINGLE_FILTER_BD', 'T_VOL', 'T_DETAIL', 'compcomp/vol', 4, 1, -1, 1, 1, 1, 1),
  ('BD', 'SINGLE_FILTER_BD', 'T_SH', 'T_DETAIL', 'compcomp/sh.deliver', 4, 1, -1, 1, 1, 1, 1),
  ('BD', 'SINGLE_FILTER_BD', 'T_REGENERANT', 'T_DETAIL', 'step/rm', 0, 0, -1, 1, -1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD', 'T_REG_AMOUNT', 'T_DETAIL', 'step/reg.rb', 4, 1, -1, 1, -1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD_DOWN', 'T_DIRECTION', 'T_DETAIL', 'filter/flow.direction', 0, 0, -1, 1, 1, -1, -1),
  ('BD', 'SINGLE_FILTER_BD_UP', 'T_DIRECTION', 'T_DETAIL', 'filter/flow.direction', 0, 0, -1, 1, 1, -1, -1);
