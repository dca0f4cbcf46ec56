-- Softening and dealkalization pages: the process catalogue the arrangement page offers and the
-- plant drawings of the plant overview with the project values shown in them.
INSERT INTO processes (mtype, processid, description) VALUES
  ('SD', 'GS', 'Co-current regeneration'),
  ('SD', 'UC', 'Counter-current regeneration, compacted bed'),
  ('SD', 'GG', 'Co-current regeneration (weak acid)');

INSERT INTO processconfigs (mtype, processid, configId, steptype, liquidtype, pcseqno) VALUES
  ('SD', 'GS', 'SAC', 'SG', '-', 1),
  ('SD', 'UC', 'SAC', 'SG', '-', 2),
  ('SD', 'GG', 'WAC', 'DG', '-', 1),
  ('SD', 'GG', 'WAC', 'DS', '-', 1),
  ('SD', 'GS', 'SAC', 'DS', '-', 1),
  ('SD', 'UC', 'SAC', 'DS', '-', 2);

INSERT INTO graphics (mtype, id, filename) VALUES
  ('SD', 'DOWN_SINGLE_FILTER', 'sd_softener.svg'),
  ('SD', 'UP_SINGLE_FILTER', 'sd_softener.svg'),
  ('SD', 'DOWN_SINGLE_FILTER_DEGASSER', 'sd_dealkalizer_degasser.svg'),
  ('SD', 'DOWN_DOUBLE_FILTER', 'sd_double.svg'),
  ('SD', 'DOWN_DOUBLE_FILTER_DEGASSER', 'sd_double_degasser.svg'),
  ('SD', 'DOWN_DOUBLE_FILTER_DEGASSER_DOWNSTREAM', 'sd_double_degasser_downstream.svg'),
  ('SD', 'DOWN_SINGLE_FILTER_TWO_RESINS', 'sd_layered.svg'),
  ('SD', 'DOWN_SINGLE_FILTER_TWO_RESINS_DEGASSER', 'sd_layered_degasser.svg'),
  ('SD', 'DOWN_SINGLE_FILTER_TWO_RESINS_DEGASSER_DOWNSTREAM', 'sd_layered_degasser.svg');

INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter,
                             compartment, component) VALUES
  ('SD', 'SINGLE_FILTER', 'T_FEED_FLOW', 'T_DETAIL', 'project/qbrutto', 4, 1, -1, -1, -1, -1, -1),
  ('SD', 'SINGLE_FILTER', 'T_PRODUCT_FLOW', 'T_DETAIL', 'project/qnetto', 4, 1, -1, -1, -1, -1, -1),
  ('SD', 'SINGLE_FILTER', 'T_D1', 'T_DETAIL', 'filter/d', 4, 1, -1, 1, 1, -1, -1),
  ('SD', 'SINGLE_FILTER', 'T_HCYL1', 'T_DETAIL', 'filter/h.cyl', 4, 1, -1, 1, 1, -1, -1),
  ('SD', 'SINGLE_FILTER', 'T_VOL1', 'T_DETAIL', 'compcomp/vol', 6, 1, -1, 1, 1, 1, 1),
  ('SD', 'SINGLE_FILTER', 'T_RESIN1', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 1, 1, 1, 1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_FEED_FLOW', 'T_DETAIL', 'project/qbrutto', 4, 1, -1, -1, -1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_PRODUCT_FLOW', 'T_DETAIL', 'project/qnetto', 4, 1, -1, -1, -1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_D1', 'T_DETAIL', 'filter/d', 4, 1, -1, 1, 1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_HCYL1', 'T_DETAIL', 'filter/h.cyl', 4, 1, -1, 1, 1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_VOL1', 'T_DETAIL', 'compcomp/vol', 6, 1, -1, 1, 1, 1, 1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_RESIN1', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 1, 1, 1, 1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_FEED_FLOW', 'T_DETAIL', 'project/qbrutto', 4, 1, -1, -1, -1, -1, -1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_PRODUCT_FLOW', 'T_DETAIL', 'project/qnetto', 4, 1, -1, -1, -1, -1, -1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_D1', 'T_DETAIL', 'filter/d', 4, 1, -1, 1, 1, -1, -1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_HCYL1', 'T_DETAIL', 'filter/h.cyl', 4, 1, -1, 1, 1, -1, -1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_VOL1', 'T_DETAIL', 'compcomp/vol', 6, 1, -1, 1, 1, 1, 1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_RESIN1', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 1, 1, 1, 1),
  ('SD', 'SINGLE_FILTER_SD', 'T_CO2', 'T_DETAIL', 'arrangement/ds.co2after', 2, 1, -1, -1, -1, -1, -1),
  ('SD', 'SOFTENING', 'T_RH', 'T_DETAIL', 'project/residual.hardness', 3, 1, -1, -1, -1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_D2', 'T_DETAIL', 'filter/d', 4, 1, -1, 2, 1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_HCYL2', 'T_DETAIL', 'filter/h.cyl', 4, 1, -1, 2, 1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_VOL2', 'T_DETAIL', 'compcomp/vol', 6, 1, -1, 2, 1, 1, 1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_RESIN2', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 2, 1, 1, 1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_RH', 'T_DETAIL', 'project/residual.hardness', 3, 1, -1, -1, -1, -1, -1),
  ('SD', 'DOUBLE_FILTER_SD', 'T_CO2', 'T_DETAIL', 'arrangement/ds.co2after', 2, 1, -1, -1, -1, -1, -1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_VOL2', 'T_DETAIL', 'compcomp/vol', 6, 1, -1, 2, 1, 1, 2),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_RESIN2', 'T_DETAIL', 'compcomp/resin.name', 0, 0, -1, 2, 1, 1, 2),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_RH', 'T_DETAIL', 'project/residual.hardness', 3, 1, -1, -1, -1, -1, -1),
  ('SD', 'SINGLE_FILTER_TWO_RESINS_LAYERED_SD', 'T_CO2', 'T_DETAIL', 'arrangement/ds.co2after', 2, 1, -1, -1, -1, -1, -1),
  ('SD', 'SOFTENING', 'T_TITLE1', 'T_STATIC', 'Softening', 0, 0, -1, -1, -1, -1, -1),
  ('SD', 'DEALKALIZATION', 'T_TITLE1', 'T_STATIC', 'Dealkalization', 0, 0, -1, -1, -1, -1, -1);

-- Details the ion-exchange cost page reads and writes: currency, capacity, the resin lines (name
-- and volume, priced per litre) and the regenerant lines (name, amount in t of the delivered
-- product, priced per t).
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('SD', 'cost', 'currency', 'string', '', 'EUR'),
  ('SD', 'cost', 'currency.rate', 'double', '', '1'),
  ('SD', 'cost', 'used', 'bool', '', 'true'),
  ('SD', 'cost', 'system.capacity', 'double', 'm3/d', '0'),
  ('SD', 'cost', 'cc.name.resin1', 'string', '', ''),
  ('SD', 'cost', 'cc.name.resin2', 'string', '', ''),
  ('SD', 'cost', 'cc.name.resin3', 'string', '', ''),
  ('SD', 'cost', 'cc.name.resin4', 'string', '', ''),
  ('SD', 'cost', 'cc.name.resin5', 'string', '', ''),
  ('SD', 'cost', 'cc.volume.resin1', 'double', 'l', '0'),
  ('SD', 'cost', 'cc.volume.resin2', 'double', 'l', '0'),
  ('SD', 'cost', 'cc.volume.resin3', 'double', 'l', '0'),
  ('SD', 'cost', 'cc.volume.resin4', 'double', 'l', '0'),
  ('SD', 'cost', 'cc.volume.resin5', 'double', 'l', '0'),
  ('SD', 'cost', 'cc.volume.QT61', 'double', 'l', '0'),
  ('SD', 'cost', 'cc.volume.QT69', 'double', 'l', '0'),
  ('SD', 'cost', 'op.name.regen1', 'string', '', ''),
  ('SD', 'cost', 'op.name.regen2', 'string', '', ''),
  ('SD', 'cost', 'op.name.regen3', 'string', '', ''),
  ('SD', 'cost', 'op.amount.regen1', 'double', 't', '0'),
  ('SD', 'cost', 'op.amount.regen2', 'double', 't', '0'),
  ('SD', 'cost', 'op.amount.regen3', 'double', 't', '0'),
  ('SD', 'arrangement', 'sp.config', 'string', '', ''),
  ('SD', 'arrangement', 'sp.process1', 'string', '', ''),
  ('SD', 'arrangement', 'sp.process2', 'string', '', '');

-- Prices per litre of resin (in US units per gallon).
INSERT INTO units (utsid, unitid, unit, factor, summand, unitxml) VALUES
  ('iso', 'EUR/l', 'EUR/l', 1.0, 0.0, 'EUR/l'),
  ('us', 'EUR/l', 'EUR/gal', 0.26417205235814845, 0.0, 'EUR/l');
