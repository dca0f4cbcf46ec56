-- Feed compositions of chemical process streams: the details of one compound of a feed, the
-- feed mediums a composition can be dissolved in, and which input mode offers which medium.

-- The acid/base kind of a compound is a number (0 neutral, 1 strong acid, 2 weak acid, 3 strong
-- base, 4 weak base), like its ionic kind.
UPDATE attributes SET vtype = 'long', vdefault = '0'
  WHERE mtype = 'BD' AND vclass = 'feedcompound' AND vname = 'acid_base';

INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('BD', 'feedcompound', 'oxidationNrCommon', 'long', '', '0'),
  ('BD', 'feedcompound', 'conc.mgl', 'double', 'mg/l', '0'),
  ('BD', 'feedcompound', 'conc.mmoll', 'double', 'mmol/l', '0'),
  ('BD', 'feedcompound', 'conc.mgkg', 'double', 'mg/kg', '0'),
  ('BD', 'feedcompound', 'conc.ueql', 'double', '', '0'),
  ('BD', 'feedcompound', 'conc.ppb', 'double', 'ppb', '0'),
  ('BD', 'feedcompound', 'conc.ppt', 'double', '', '0'),
  ('BD', 'feedcompound', 'conc.effluent.mgl', 'double', 'mg/l', '0'),
  ('BD', 'feedcompound', 'conc.effluent.mmoll', 'double', 'mmol/l', '0'),
  ('BD', 'feedcompound', 'conc.effluent.mgkg', 'double', 'mg/kg', '0'),
  ('BD', 'feedcompound', 'conc.effluent.ueql', 'double', '', '0'),
  ('BD', 'feedcompound', 'conc.effluent.ppb', 'double', 'ppb', '0'),
  ('BD', 'feedcompound', 'conc.effluent.ppt', 'double', '', '0'),
  ('BD', 'feedcompound', 'ph', 'double', '', '0');

-- Mediums with a viscosity correlation; densities in g/cm3 at about 20 degC, temperature ranges
-- in degC where the medium is liquid and its correlation holds.
INSERT INTO feedmediums (mtype, id, name, tempmin, tempmax, density) VALUES
  ('BD', 'FM_BRINE', 'Brine', 5, 90, 1.2),
  ('BD', 'FM_METHANO', 'Methanol', 1, 60, 0.792),
  ('BD', 'FM_ETHANO', 'Ethanol', 1, 75, 0.789),
  ('BD', 'FM_ISOPROP', 'Isopropanol', 1, 80, 0.786),
  ('BD', 'FM_ACETONE', 'Acetone', 1, 55, 0.784),
  ('BD', 'FM_ETHYL_ACE', 'Ethyl acetate', 1, 60, 0.902),
  ('BD', 'FM_HEXANE', 'Hexane', 1, 65, 0.655),
  ('BD', 'FM_HEPTANE', 'Heptane', 1, 95, 0.684),
  ('BD', 'FM_TRIGLYC', 'Triethylene glycol', 10, 150, 1.125),
  ('BD', 'FM_PHENO', 'Phenol', 41, 150, 1.07);

INSERT INTO inputmodetofeedmedium (mtype, inputmode, medium) VALUES
  ('BD', 'INPUT_FULL', 'FM_WATER'),
  ('BD', 'INPUT_FULL', 'FM_BRINE'),
  ('BD', 'INPUT_FULL', 'FM_METHANO'),
  ('BD', 'INPUT_FULL', 'FM_ETHANO'),
  ('BD', 'INPUT_FULL', 'FM_ISOPROP'),
  ('BD', 'INPUT_FULL', 'FM_ACETONE'),
  ('BD', 'INPUT_FULL', 'FM_ETHYL_ACE'),
  ('BD', 'INPUT_FULL', 'FM_HEXANE'),
  ('BD', 'INPUT_FULL', 'FM_HEPTANE'),
  ('BD', 'INPUT_FULL', 'FM_TRIGLYC'),
  ('BD', 'INPUT_FULL', 'FM_PHENO');

-- A feed given by its organic load: the kinds of organic load and the mediums offered.
INSERT INTO organics (mtype, id, name, seqno) VALUES
  ('BD', 'KMNO4', 'KMnO4 consumption', 1),
  ('BD', 'TOC', 'Total organic carbon (TOC)', 2),
  ('BD', 'DOC', 'Dissolved organic carbon (DOC)', 3),
  ('BD', 'COD', 'Chemical oxygen demand (COD)', 4);

INSERT INTO inputmodetofeedmedium (mtype, inputmode, medium) VALUES
  ('BD', 'INPUT_ORGANICS', 'FM_WATER'),
  ('BD', 'INPUT_ORGANICS', 'FM_BRINE');
