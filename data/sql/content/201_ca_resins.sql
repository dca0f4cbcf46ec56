-- Chelating resins of the brine purification whose names carry the families that the design's
-- regeneration checks know ("Unigra" and "QKV"): the same models as the plain resins of their kind.

INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'dp.max', 'double', 'kPa', '100', '0-300', 0, 300),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'dp.coef', 'double', '', '1.1', '', 0, 0),
  ('CA', '-', 'Chelate IDA Unigra 1', 'HCl', 'rmb.init', 'double', 'kg/m3', '120', '50-250', 50, 250),
  ('CA', '-', 'Chelate IDA Unigra 1', 'HCl', 'konzd.init', 'double', '%', '32', '25-37', 25, 37),
  ('CA', '-', 'Chelate IDA Unigra 1', 'HCl', 'konza1.init', 'double', '%', '5', '3-10', 3, 10),
  ('CA', '-', 'Chelate IDA Unigra 1', 'HCl', 'konza2.init', 'double', '%', '7', '3-10', 3, 10),
  ('CA', '-', 'Chelate IDA Unigra 1', 'HCl', 'reg.temp.init', 'double', '°C', '60', '20-80', 20, 80),
  ('CA', '-', 'Chelate IDA Unigra 1', 'NaOH', 'cond.konzd.init', 'double', '%', '32', '20-50', 20, 50),
  ('CA', '-', 'Chelate IDA Unigra 1', 'NaOH', 'cond.consumption.init', 'double', 'kg/m3', '80', '30-150', 30, 150),
  ('CA', '-', 'Chelate IDA Unigra 1', 'NaOH', 'cond.temp.init', 'double', '°C', '60', '20-80', 20, 80),
  ('CA', '-', 'Chelate IDA Unigra 1', 'NaOH', 'cond.konza1.init', 'double', '%', '4', '2-8', 2, 8),
  ('CA', '-', 'Chelate IDA Unigra 1', 'NaOH', 'cond.konza2.init', 'double', '%', '4', '2-8', 2, 8),
  ('CA', '-', 'Chelate IDA Unigra 1', 'KOH', 'cond.konzd.init', 'double', '%', '45', '20-50', 20, 50),
  ('CA', '-', 'Chelate IDA Unigra 1', 'KOH', 'cond.consumption.init', 'double', 'kg/m3', '110', '40-200', 40, 200),
  ('CA', '-', 'Chelate IDA Unigra 1', 'KOH', 'cond.temp.init', 'double', '°C', '60', '20-80', 20, 80),
  ('CA', '-', 'Chelate IDA Unigra 1', 'KOH', 'cond.konza1.init', 'double', '%', '5', '2-8', 2, 8),
  ('CA', '-', 'Chelate IDA Unigra 1', 'KOH', 'cond.konza2.init', 'double', '%', '5', '2-8', 2, 8),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'dp.max', 'double', 'kPa', '120', '0-300', 0, 300),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'dp.coef', 'double', '', '1.2', '', 0, 0),
  ('CA', '-', 'Chelate AMP QKV 1', 'HCl', 'rmb.init', 'double', 'kg/m3', '120', '50-250', 50, 250),
  ('CA', '-', 'Chelate AMP QKV 1', 'HCl', 'konzd.init', 'double', '%', '32', '25-37', 25, 37),
  ('CA', '-', 'Chelate AMP QKV 1', 'HCl', 'konza1.init', 'double', '%', '5', '3-10', 3, 10),
  ('CA', '-', 'Chelate AMP QKV 1', 'HCl', 'konza2.init', 'double', '%', '7', '3-10', 3, 10),
  ('CA', '-', 'Chelate AMP QKV 1', 'HCl', 'reg.temp.init', 'double', '°C', '60', '20-80', 20, 80),
  ('CA', '-', 'Chelate AMP QKV 1', 'NaOH', 'cond.konzd.init', 'double', '%', '32', '20-50', 20, 50),
  ('CA', '-', 'Chelate AMP QKV 1', 'NaOH', 'cond.consumption.init', 'double', 'kg/m3', '80', '30-150', 30, 150),
  ('CA', '-', 'Chelate AMP QKV 1', 'NaOH', 'cond.temp.init', 'double', '°C', '60', '20-80', 20, 80),
  ('CA', '-', 'Chelate AMP QKV 1', 'NaOH', 'cond.konza1.init', 'double', '%', '4', '2-8', 2, 8),
  ('CA', '-', 'Chelate AMP QKV 1', 'NaOH', 'cond.konza2.init', 'double', '%', '4', '2-8', 2, 8),
  ('CA', '-', 'Chelate AMP QKV 1', 'KOH', 'cond.konzd.init', 'double', '%', '45', '20-50', 20, 50),
  ('CA', '-', 'Chelate AMP QKV 1', 'KOH', 'cond.consumption.init', 'double', 'kg/m3', '110', '40-200', 40, 200),
  ('CA', '-', 'Chelate AMP QKV 1', 'KOH', 'cond.temp.init', 'double', '°C', '60', '20-80', 20, 80),
  ('CA', '-', 'Chelate AMP QKV 1', 'KOH', 'cond.konza1.init', 'double', '%', '5', '2-8', 2, 8),
  ('CA', '-', 'Chelate AMP QKV 1', 'KOH', 'cond.konza2.init', 'double', '%', '5', '2-8', 2, 8);

INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status) VALUES
  ('CA', 'CA', 'Chelate IDA Unigra 1', 'C', 'WAC', 3, 'A'),
  ('CA', 'CA', 'Chelate AMP QKV 1', 'C', 'WAC', 4, 'A');

INSERT INTO bedexpansion (resin, formula, a0, a1) VALUES
  ('Chelate IDA Unigra 1', 'a0+a1*x', 0, 15),
  ('Chelate AMP QKV 1', 'a0+a1*x', 0, 14);

INSERT INTO formulas2 (mtype, processid, resin, regId, fname, fseqno, frefname) VALUES
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ca.mg', 1, 'nk.ida.camg.flow'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ca.mg', 2, 'nk.ca.temp'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ca.mg', 3, 'nk.ca.ph'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ca.mg', 4, 'nk.ca.conc'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.sr', 1, 'nk.sr.endpoint'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.sr', 2, 'nk.ca.temp'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.sr', 3, 'nk.ca.ph'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ba', 1, 'nk.ba.endpoint'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ba', 2, 'nk.ca.temp'),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'nk.ba', 3, 'nk.ca.ph'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ca.mg', 1, 'nk.amp.camg.flow'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ca.mg', 2, 'nk.ca.temp'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ca.mg', 3, 'nk.ca.ph'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ca.mg', 4, 'nk.ca.conc'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.sr', 1, 'nk.sr.endpoint'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.sr', 2, 'nk.ca.temp'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.sr', 3, 'nk.ca.ph'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ba', 1, 'nk.ba.endpoint'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ba', 2, 'nk.ca.temp'),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'nk.ba', 3, 'nk.ca.ph');

-- The highest operating temperature of each chelating resin: the resin choice of the brine
-- purification offers those that stand the brine's temperature.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CA', '-', 'Chelate IDA 1', '-', 'temp.max', 'double', '°C', '90', '', 0, 0),
  ('CA', '-', 'Chelate AMP 1', '-', 'temp.max', 'double', '°C', '90', '', 0, 0),
  ('CA', '-', 'Chelate IDA Unigra 1', '-', 'temp.max', 'double', '°C', '90', '', 0, 0),
  ('CA', '-', 'Chelate AMP QKV 1', '-', 'temp.max', 'double', '°C', '85', '', 0, 0);
