-- Demineralization pages: the regeneration processes the arrangement page offers for each resin
-- configuration, and the settings the resin and regenerant page starts its entries from.

INSERT INTO processes (mtype, processid, description) VALUES
  ('VE', 'GG', 'Counter-current regeneration, blocked bed'),
  ('VE', 'UC', 'Counter-current regeneration, compacted bed'),
  ('VE', 'GS', 'Co-current regeneration'),
  ('VE', 'WS', 'Counter-current regeneration, upflow service'),
  ('VE', 'RB', 'Counter-current regeneration, floating bed'),
  ('VE', 'LB', 'Lift bed'),
  ('VE', 'MS', 'Multistep');

-- Lift beds hold one resin in two chambers; two resins in one vessel are only regenerated
-- with a blocked or compacted bed; a polisher is regenerated co-current or blocked.
INSERT INTO processconfigs (mtype, processid, configId, steptype, liquidtype, pcseqno) VALUES
  ('VE', 'GG', 'SAC', 'C', '-', 1),
  ('VE', 'UC', 'SAC', 'C', '-', 2),
  ('VE', 'GS', 'SAC', 'C', '-', 3),
  ('VE', 'WS', 'SAC', 'C', '-', 4),
  ('VE', 'RB', 'SAC', 'C', '-', 5),
  ('VE', 'LB', 'SAC', 'C', '-', 6),
  ('VE', 'GG', 'WAC-SAC', 'C', '-', 1),
  ('VE', 'UC', 'WAC-SAC', 'C', '-', 2),
  ('VE', 'GS', 'WAC-SAC', 'C', '-', 3),
  ('VE', 'WS', 'WAC-SAC', 'C', '-', 4),
  ('VE', 'RB', 'WAC-SAC', 'C', '-', 5),
  ('VE', 'GG', 'WAC/SAC', 'C', '-', 1),
  ('VE', 'UC', 'WAC/SAC', 'C', '-', 2),
  ('VE', 'GG', 'SBA', 'A', '-', 1),
  ('VE', 'UC', 'SBA', 'A', '-', 2),
  ('VE', 'GS', 'SBA', 'A', '-', 3),
  ('VE', 'WS', 'SBA', 'A', '-', 4),
  ('VE', 'RB', 'SBA', 'A', '-', 5),
  ('VE', 'LB', 'SBA', 'A', '-', 6),
  ('VE', 'GG', 'WBA-SBA', 'A', '-', 1),
  ('VE', 'UC', 'WBA-SBA', 'A', '-', 2),
  ('VE', 'GS', 'WBA-SBA', 'A', '-', 3),
  ('VE', 'WS', 'WBA-SBA', 'A', '-', 4),
  ('VE', 'RB', 'WBA-SBA', 'A', '-', 5),
  ('VE', 'GG', 'WBA/SBA', 'A', '-', 1),
  ('VE', 'UC', 'WBA/SBA', 'A', '-', 2),
  ('VE', 'GG', 'WBA', 'A', '-', 1),
  ('VE', 'UC', 'WBA', 'A', '-', 2),
  ('VE', 'GS', 'WBA', 'A', '-', 3),
  ('VE', 'GS', 'SAC', 'P', '-', 1),
  ('VE', 'GG', 'SAC', 'P', '-', 2),
  ('VE', 'GS', 'WAC', 'P', '-', 1);

-- CO2 left by a decarbonator (meq/l: 10 mg/l, at most 50 mg/l); first and second concentrations of progressive
-- regeneration (%), the higher first sulfuric acid concentration for a water without calcium,
-- the range of the first portion (%), the dilution of the acid a weak cation takes after the
-- strong one and the one concentration of a polisher's acid (%), the range of the backwash water
-- temperature and of the regenerant temperature, the regenerant temperature (caustic warmed for
-- silica).
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VE', '-', '-', '-', 'co2nr.init', 'double', 'meq/l', '0.227273', '', 0.0, 1.13636),
  ('VE', '-', '-', 'HCl', 'konza1.init', 'double', '%', '3', '', 1.0, 10.0),
  ('VE', '-', '-', 'H2SO4', 'konza1.init', 'double', '%', '1.5', '', 0.5, 4.0),
  ('VE', '-', '-', 'NaOH', 'konza1.init', 'double', '%', '2', '', 1.0, 6.0),
  ('VE', '-', '-', 'H2SO4', 'konza1.init.higher', 'double', '%', '3', '', 1.0, 8.0),
  ('VE', '-', '-', 'HCl', 'konza2.init', 'double', '%', '6', '', 2.0, 10.0),
  ('VE', '-', '-', 'H2SO4', 'konza2.init', 'double', '%', '4', '', 1.0, 8.0),
  ('VE', '-', '-', 'NaOH', 'konza2.init', 'double', '%', '4', '', 2.0, 8.0),
  ('VE', '-', '-', '-', 'konza1.portion.limit', 'double', '%', '40', '', 20.0, 80.0),
  ('VE', '-', '-', 'HCl', 'konza3.init', 'double', '%', '0.7', '', 0.3, 5.0),
  ('VE', '-', '-', 'H2SO4', 'konza3.init', 'double', '%', '0.7', '', 0.3, 2.0),
  ('VE', '-', '-', 'HCl', 'konza.init.pol', 'double', '%', '5', '', 1.0, 10.0),
  ('VE', '-', '-', 'H2SO4', 'konza.init.pol', 'double', '%', '2', '', 0.5, 8.0),
  ('VE', '-', '-', '-', 'bw.temp.limit', 'double', '°C', '15', '', 5.0, 40.0),
  ('VE', '-', '-', '-', 'temp.reg.limit', 'double', '°C', '60', '', 5.0, 60.0),
  ('VE', '-', '-', 'HCl', 'reg.temp.init', 'double', '°C', '20', '', 5.0, 40.0),
  ('VE', '-', '-', 'H2SO4', 'reg.temp.init', 'double', '°C', '20', '', 5.0, 40.0),
  ('VE', '-', '-', 'NaOH', 'reg.temp.init', 'double', '°C', '35', '', 5.0, 50.0);

-- Portion (%) of sulfuric acid given at the first, low concentration over the calcium share of
-- the cations (%): the more calcium, the longer the dilute start that keeps gypsum in solution.
INSERT INTO tabulars (mtype, tname, refid, tseqno, xval, yval) VALUES
  ('VE', 'ca.tds', '-', 1, 0.0, 20.0),
  ('VE', 'ca.tds', '-', 2, 20.0, 25.0),
  ('VE', 'ca.tds', '-', 3, 40.0, 35.0),
  ('VE', 'ca.tds', '-', 4, 60.0, 50.0),
  ('VE', 'ca.tds', '-', 5, 80.0, 65.0),
  ('VE', 'ca.tds', '-', 6, 100.0, 75.0);

-- What the shared cost page of the ion-exchange modules keeps with a project: the currency and
-- its project rate, the report choice, the system capacity, the resin lines (name and volume),
-- the inert layers and the regenerant lines (name and amount per regeneration).
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VE', 'cost', 'currency', 'string', '', 'EUR'),
  ('VE', 'cost', 'currency.rate', 'double', '', '1'),
  ('VE', 'cost', 'used', 'bool', '', 'true'),
  ('VE', 'cost', 'system.capacity', 'double', 'm3/d', '0'),
  ('VE', 'cost', 'cc.name.resin1', 'string', '', ''),
  ('VE', 'cost', 'cc.name.resin2', 'string', '', ''),
  ('VE', 'cost', 'cc.name.resin3', 'string', '', ''),
  ('VE', 'cost', 'cc.name.resin4', 'string', '', ''),
  ('VE', 'cost', 'cc.name.resin5', 'string', '', ''),
  ('VE', 'cost', 'cc.volume.resin1', 'double', 'l', '0'),
  ('VE', 'cost', 'cc.volume.resin2', 'double', 'l', '0'),
  ('VE', 'cost', 'cc.volume.resin3', 'double', 'l', '0'),
  ('VE', 'cost', 'cc.volume.resin4', 'double', 'l', '0'),
  ('VE', 'cost', 'cc.volume.resin5', 'double', 'l', '0'),
  ('VE', 'cost', 'cc.volume.QT61', 'double', 'l', '0'),
  ('VE', 'cost', 'cc.volume.QT69', 'double', 'l', '0'),
  ('VE', 'cost', 'op.name.regen1', 'string', '', ''),
  ('VE', 'cost', 'op.name.regen2', 'string', '', ''),
  ('VE', 'cost', 'op.name.regen3', 'string', '', ''),
  ('VE', 'cost', 'op.amount.regen1', 'double', 't', '0'),
  ('VE', 'cost', 'op.amount.regen2', 'double', 't', '0'),
  ('VE', 'cost', 'op.amount.regen3', 'double', 't', '0'),
  ('VE', 'cost', 'op.cost.regen3', 'double', 'EUR/t', '0');

-- A new water starts at 15 °C; the range is the feed temperature the resins are rated for.
INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('VE', '-', '-', '-', 'temp.init', 'double', '°C', '15', '', 1.0, 60.0),
  ('VE', '-', '-', '-', 'ph.range', 'double', 'pH', '7.5', '', 4.0, 10.0);

-- The number of parallel lines the feed water block of the resins page shows.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('VE', 'project', 'nlines', 'long', '', '1');
