-- Product information and the units the resin charts show.

-- Viscosity of the liquid of a resin chart, the same in every unit system.
INSERT INTO units (utsid, unitid, unit, factor, summand, unitxml) VALUES
  ('iso', 'cP', 'cP', 1.0, 0.0, 'viscosity'),
  ('us', 'cP', 'cP', 1.0, 0.0, 'viscosity');

-- Product information: the applications as a nested set (the nodes below a node have their
-- lvisit inside its interval), the products with their uses, and the guide from competitor
-- products to own products. All products and suppliers are invented.
INSERT INTO prodivo (nodeid, parentid, nodelevel, lvisit, rvisit, application) VALUES
  (1, 0, 0, 1, 40, 'Applications'),
  (2, 1, 1, 2, 19, 'Industrial water'),
  (6, 2, 2, 3, 8, 'Demineralization'),
  (16, 6, 3, 4, 5, 'Cation stage'),
  (17, 6, 3, 6, 7, 'Anion stage'),
  (7, 2, 2, 9, 12, 'Softening'),
  (18, 7, 3, 10, 11, 'Industrial softening'),
  (8, 2, 2, 13, 18, 'Polishing'),
  (19, 8, 3, 14, 15, 'Mixed bed'),
  (20, 8, 3, 16, 17, 'Condensate polishing'),
  (3, 1, 1, 20, 27, 'Chemical processing'),
  (9, 3, 2, 21, 26, 'Brine treatment'),
  (21, 9, 3, 22, 23, 'Brine softening'),
  (22, 9, 3, 24, 25, 'Heavy metal removal'),
  (4, 1, 1, 28, 35, 'Drinking water'),
  (10, 4, 2, 29, 30, 'Nitrate removal'),
  (11, 4, 2, 31, 34, 'Household softening'),
  (23, 11, 3, 32, 33, 'Point-of-use softening'),
  (5, 1, 1, 36, 39, 'Membrane systems'),
  (12, 5, 2, 37, 38, 'Reverse osmosis');

INSERT INTO productinfo (prodid, prodname, prodtype) VALUES
  ('00001001', 'SAC gel 1', 'Strong acid cation resin'),
  ('00001002', 'SAC macro 1', 'Strong acid cation resin'),
  ('00001003', 'WAC macro 1', 'Weak acid cation resin'),
  ('00001004', 'SBA type 1 gel 1', 'Strong base anion resin'),
  ('00001005', 'SBA type 1 macro 1', 'Strong base anion resin'),
  ('00001006', 'SBA type 2 gel 1', 'Strong base anion resin'),
  ('00001007', 'WBA macro 1', 'Weak base anion resin'),
  ('00001008', 'Chelate IDA 1', 'Chelating resin'),
  ('00001009', 'Chelate AMP 1', 'Chelating resin'),
  ('00001010', 'MB polish 1', 'Mixed bed resin'),
  ('00001011', 'Nitrate select 1', 'Strong base anion resin'),
  ('00002001', 'BW element 8-400', 'Brackish water membrane element');

INSERT INTO productuse (prodid, produse) VALUES
  ('00001001', 16), ('00001001', 18), ('00001001', 23),
  ('00001002', 16), ('00001002', 20),
  ('00001003', 16),
  ('00001004', 17), ('00001004', 19),
  ('00001005', 17), ('00001005', 20),
  ('00001006', 17),
  ('00001007', 17),
  ('00001008', 21), ('00001008', 22),
  ('00001009', 21),
  ('00001010', 19), ('00001010', 20),
  ('00001011', 10),
  ('00002001', 12);

INSERT INTO competitor_products (cpsupplier, cpname) VALUES
  ('Baltra Resins', 'BR-C100 gel'),
  ('Baltra Resins', 'BR-A200 gel'),
  ('Baltra Resins', 'BR-CH40'),
  ('Norvel Chemie', 'NC 510 macro'),
  ('Norvel Chemie', 'NC 520 WBA'),
  ('Aqua_Tec', 'AT-MB 1'),
  ('AquaXTec', 'AX-MB 9');

INSERT INTO competitor_to_qpt_products (cpsupplier, cpname, qptproductid, equivalent) VALUES
  ('Baltra Resins', 'BR-C100 gel', '00001001', 'eq'),
  ('Baltra Resins', 'BR-A200 gel', '00001004', 'eq'),
  ('Baltra Resins', 'BR-CH40', '00001008', 're'),
  ('Norvel Chemie', 'NC 510 macro', '00001002', 'eq'),
  ('Norvel Chemie', 'NC 520 WBA', '00001007', 're'),
  ('Aqua_Tec', 'AT-MB 1', '00001010', 'eq'),
  ('AquaXTec', 'AX-MB 9', '00001010', 're');
