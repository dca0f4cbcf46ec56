-- Rows the project database template ships with (applied after project_schema.sql).
-- Root folders: 1 holds the project folders (positive ids), -1 the tool folders.
-- Their names are three characters long: the folder trees show paths without the root name.
INSERT INTO folders (fid, fname, fparent) VALUES (1, 'All', 0);
INSERT INTO folders (fid, fname, fparent) VALUES (-1, 'All', 0);
-- New user waters and countries are saved under category 1.
INSERT INTO user_waterlibcategories (id, category, userEntry) VALUES (1, 'User waters', 1);
-- A starter library of the compounds a feed is commonly made of, so that the compound list of a
-- new installation is not empty; the user edits, adds and deletes from there. Acid/base kind:
-- 0 neutral, 1 strong acid, 2 weak acid, 3 strong base, 4 weak base; ionic kind: 0 neutral,
-- 1 anion, 2 cation. pKa only for the weak acids and bases.
INSERT INTO user_compounds (baseElement, name, formula, pka, valency, oxidationNrCommon, conjugate, ionicCharge, category) VALUES
  ('Na', 'Sodium', 'Na', 0, 1, 1, 0, 2, 'Cations'),
  ('K', 'Potassium', 'K', 0, 1, 1, 0, 2, 'Cations'),
  ('Ca', 'Calcium', 'Ca', 0, 2, 2, 0, 2, 'Cations'),
  ('Mg', 'Magnesium', 'Mg', 0, 2, 2, 0, 2, 'Cations'),
  ('N', 'Ammonium', 'NH4', 9.25, 1, -3, 2, 2, 'Cations'),
  ('Fe', 'Iron(II)', 'Fe', 0, 2, 2, 0, 2, 'Cations'),
  ('Cl', 'Chloride', 'Cl', 0, 1, -1, 0, 1, 'Anions'),
  ('S', 'Sulphate', 'SO4', 0, 2, 6, 0, 1, 'Anions'),
  ('N', 'Nitrate', 'NO3', 0, 1, 5, 0, 1, 'Anions'),
  ('C', 'Bicarbonate', 'HCO3', 10.33, 1, 4, 2, 1, 'Anions'),
  ('F', 'Fluoride', 'F', 0, 1, -1, 0, 1, 'Anions'),
  ('Si', 'Silica', 'SiO2', 9.8, 1, 4, 2, 0, 'Neutrals'),
  ('Cl', 'Hydrochloric acid', 'HCl', 0, 1, -1, 1, 0, 'Acids'),
  ('S', 'Sulphuric acid', 'H2SO4', 0, 2, 6, 1, 0, 'Acids'),
  ('Na', 'Sodium hydroxide', 'NaOH', 0, 1, 1, 3, 0, 'Bases'),
  ('C', 'Acetic acid', 'CH3COOH', 4.76, 1, 4, 2, 0, 'Organics'),
  ('C', 'Phenol', 'C6H5OH', 9.95, 1, -2, 2, 0, 'Organics');
