-- Reverse osmosis result pages: the cost details the cost page reads beyond those of the module
-- file, and the money units of the cost details. Money is held in EUR; the pages show it in the
-- project currency, which they recognise by a unit beginning with "EUR".
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('RO', 'cost', 'train.count', 'long', '', '1'),
  ('RO', 'cost', 'cc.vessel.count', 'long', '', '0'),
  ('RO', 'cost', 'cc.element.count', 'long', '', '0');

UPDATE attributes SET vunit = 'EUR' WHERE mtype = 'RO' AND vclass = 'cost' AND vname IN
  ('cc.vessel4.cost', 'cc.vessel8.cost', 'cc.element4.cost', 'cc.element8.cost', 'op.cleaning.cost',
   'cost.system.total', 'cost.npv', 'cc.cartridges.cost', 'cc.rotrains.cost', 'cc.membranes.cost', 'cc.pumps.cost',
   'cc.piping.cost', 'cc.posttreat.cost', 'cc.cleaning.cost', 'cc.electric.cost', 'cc.controls.cost',
   'cc.contingency.cost');
UPDATE attributes SET vunit = 'EUR/a' WHERE mtype = 'RO' AND vclass = 'cost' AND vname IN
  ('op.operator.cost', 'cost.oper.annual');
UPDATE attributes SET vunit = 'EUR/kWh' WHERE mtype = 'RO' AND vclass = 'cost' AND vname = 'op.power.rate';
UPDATE attributes SET vunit = 'EUR/m3/d' WHERE mtype = 'RO' AND vclass = 'cost' AND vname = 'ref.cost';
UPDATE attributes SET vunit = 'EUR/m3' WHERE mtype = 'RO' AND vclass = 'cost' AND vname IN
  ('cost.supply.oper', 'cost.waste.oper', 'op.water.cost', 'op.wastewater.cost', 'op.pretreat.cost',
   'op.posttreat.cost', 'cost.product.capital', 'cost.product.oper', 'cost.product.total', 'op.power.cost',
   'op.cartridges.cost', 'op.membranes.cost', 'op.cleanings.cost', 'op.maintenance.cost', 'op.labor.cost',
   'op.contingency.cost');

-- The reference plant is priced per m3/d of capacity (the cost calculation scales that specific
-- cost to the designed capacity); the settings held the total cost of the 10000 m3/d reference
-- plant, which priced every plant as if it were that large.
UPDATE settings SET vdefault = '400.0', vunit = 'EUR/m3/d', vmaxval = 1000000.0
  WHERE mtype = 'RO' AND vname = 'ref.system.cost.init.bw';
UPDATE settings SET vdefault = '1200.0', vunit = 'EUR/m3/d', vmaxval = 1000000.0
  WHERE mtype = 'RO' AND vname = 'ref.system.cost.init.sw';

-- The chemical cost pages: the pH adjustment chemical of each pass as the design chose it and
-- the name of an extra pre-treatment chemical; chemical costs per m3 of product water.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('RO', 'cost', 'pre.chemical.pass1', 'string', '', ''),
  ('RO', 'cost', 'pre.chemical.pass2', 'string', '', ''),
  ('RO', 'cost', 'pre.chemical.extra', 'string', '', '');
UPDATE attributes SET vunit = 'EUR/m3' WHERE mtype = 'RO' AND vclass = 'cost' AND vname IN
  ('pre.cost.pass1', 'pre.cost.pass2', 'pre.cost.inhibitor', 'pre.cost.biocide', 'pre.cost.extra',
   'post.cost.hcl', 'post.cost.h2so4', 'post.cost.naoh', 'post.cost.caoh2', 'post.cost.caco3', 'post.cost.cacl2',
   'post.cost.nahco3', 'post.cost.co2');
