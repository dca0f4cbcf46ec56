-- Plant drawings of the reports and plant-overview pages: the drawing of each graphic type
-- (a file in the graphics archive vnbase.zrc), the texts each configuration fills in, and the
-- display texts of stored values that a drawing shows in words. A reverse-osmosis plant is drawn
-- with the dosing of its first pass (RO_PLANT_1) or, when that pass doses nothing, without a
-- dosing point (RO_PLANT_2).
-- type T_DETAIL shows the detail's value (precision = significant digits, displayUnit 1 adds
-- the unit); T_DETAIL_REPLACE shows the replacement text of the stored value. liquid, step,
-- filter, compartment and component address the detail; -1 means "not given".
INSERT INTO graphics (mtype, id, filename) VALUES
  ('RO', 'RO_PLANT', 'ro_plant.svg'),
  ('RO', 'RO_PLANT_PLAIN', 'ro_plant_plain.svg');

INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component) VALUES
  ('RO', 'RO_PLANT_1', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_CHEMICAL', 'T_DETAIL_REPLACE', 'pass/chemical', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_DOSING', 'T_DETAIL', 'pass/dosing', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_ELEMENTS', 'T_DETAIL', 'project/element.list', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_ELEMENTS', 'T_DETAIL', 'project/element.list', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_DOSING', 'T_STATIC', 'Dosing', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_STAGE1', 'T_STATIC', 'Stage 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_STAGE2', 'T_STATIC', 'Stage 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_1', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_STAGE1', 'T_STATIC', 'Stage 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_STAGE2', 'T_STATIC', 'Stage 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_2', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1);

INSERT INTO graphics_txt_replacements (id, text) VALUES
  ('H2SO4', 'Sulfuric acid'),
  ('HCl', 'Hydrochloric acid'),
  ('NaOH', 'Caustic soda'),
  ('NONE', 'No dosing');
