-- Plant drawings of the reports and plant-overview pages: the drawing of each graphic type
-- (a file in the graphics archive vnbase.zrc), the texts each configuration fills in, and the
-- display texts of stored values that a drawing shows in words. A reverse-osmosis plant is drawn
-- with the dosing of its first pass (RO_PLANT_1) or, when that pass doses nothing, without a
-- dosing point (RO_PLANT_2); RO_PLANT_3 and RO_PLANT_4 add the first pass's energy-recovery
-- device. A two-pass plant draws both passes with a pump each: RO_PLANT_5 (dosing),
-- RO_PLANT_6 (none) and, with the device on the first pass's concentrate, RO_PLANT_7 and
-- RO_PLANT_8.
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

INSERT INTO graphics (mtype, id, filename) VALUES
  ('RO', 'RO_PLANT_ERD', 'ro_plant_erd.svg'),
  ('RO', 'RO_PLANT_PLAIN_ERD', 'ro_plant_plain_erd.svg'),
  ('RO', 'RO_PLANT_TWO_PASS', 'ro_plant_two_pass.svg'),
  ('RO', 'RO_PLANT_TWO_PASS_PLAIN', 'ro_plant_two_pass_plain.svg'),
  ('RO', 'RO_PLANT_TWO_PASS_ERD', 'ro_plant_two_pass_erd.svg'),
  ('RO', 'RO_PLANT_TWO_PASS_PLAIN_ERD', 'ro_plant_two_pass_plain_erd.svg');

INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component) VALUES
  ('RO', 'RO_PLANT_3', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_CHEMICAL', 'T_DETAIL_REPLACE', 'pass/chemical', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_DOSING', 'T_DETAIL', 'pass/dosing', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_ELEMENTS', 'T_DETAIL', 'project/element.list', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_ERD', 'T_DETAIL_REPLACE', 'pass/erd.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_DOSING', 'T_STATIC', 'Dosing', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_STAGE1', 'T_STATIC', 'Stage 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_STAGE2', 'T_STATIC', 'Stage 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_3', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_ELEMENTS', 'T_DETAIL', 'project/element.list', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_ERD', 'T_DETAIL_REPLACE', 'pass/erd.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_STAGE1', 'T_STATIC', 'Stage 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_STAGE2', 'T_STATIC', 'Stage 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_4', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_CHEMICAL', 'T_DETAIL_REPLACE', 'pass/chemical', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_DOSING', 'T_DETAIL', 'pass/dosing', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_ELEMENTS_1', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_RECOVERY_1', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_ELEMENTS_2', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_RECOVERY_2', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_DOSING', 'T_STATIC', 'Dosing', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_PUMP2', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_PASS1', 'T_STATIC', 'Pass 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_PASS2', 'T_STATIC', 'Pass 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_5', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_ELEMENTS_1', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_RECOVERY_1', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_ELEMENTS_2', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_RECOVERY_2', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_PUMP2', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_PASS1', 'T_STATIC', 'Pass 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_PASS2', 'T_STATIC', 'Pass 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_6', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_CHEMICAL', 'T_DETAIL_REPLACE', 'pass/chemical', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_DOSING', 'T_DETAIL', 'pass/dosing', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_ELEMENTS_1', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_RECOVERY_1', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_ELEMENTS_2', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_RECOVERY_2', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_ERD', 'T_DETAIL_REPLACE', 'pass/erd.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_DOSING', 'T_STATIC', 'Dosing', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_PUMP2', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_PASS1', 'T_STATIC', 'Pass 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_PASS2', 'T_STATIC', 'Pass 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_7', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_FEED_FLOW', 'T_DETAIL', 'pass/flow.feed.raw', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_FEED_TDS', 'T_DETAIL', 'liquid/tds', 4, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_FEED_TEMP', 'T_DETAIL', 'liquid/temp', 3, 1, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_FEED_PH', 'T_DETAIL', 'liquid/ph', 3, 0, 0, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_POWER', 'T_DETAIL', 'project/power.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_RECOVERY', 'T_DETAIL', 'arrangement/recovery.rate', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_PERM_FLOW', 'T_DETAIL', 'cost/system.capacity', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_CONC_FLOW', 'T_DETAIL', 'project/flow.waste.total', 3, 1, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_ELEMENTS_1', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_RECOVERY_1', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_ELEMENTS_2', 'T_DETAIL', 'pass/element.type', 0, 0, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_RECOVERY_2', 'T_DETAIL', 'pass/recovery.rate', 3, 1, -1, 2, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_ERD', 'T_DETAIL_REPLACE', 'pass/erd.type', 0, 0, -1, 1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_FEED', 'T_STATIC', 'Feed', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_CARTRIDGE', 'T_STATIC', 'Cartridge filter', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_PUMP', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_PUMP2', 'T_STATIC', 'HP pump', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_PASS1', 'T_STATIC', 'Pass 1', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_PASS2', 'T_STATIC', 'Pass 2', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_PERMEATE', 'T_STATIC', 'Permeate', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_PLANT_8', 'T_LABEL_CONCENTRATE', 'T_STATIC', 'Concentrate', 0, 0, -1, -1, -1, -1, -1);

INSERT INTO graphics_txt_replacements (id, text) VALUES
  ('H2SO4', 'Sulfuric acid'),
  ('HCl', 'Hydrochloric acid'),
  ('NaOH', 'Caustic soda'),
  ('NONE', 'No dosing'),
  ('HT', 'Hydraulic turbocharger'),
  ('IB', 'Isobaric ERD');

-- What a reverse-osmosis drawing shows of the design beyond its kind. The project adds these
-- configurations to its drawing's own: the stage count of a one-pass plant (RO_STAGES_n shows
-- the layout of n stages, the drawings show two by default), the stages of each pass of a
-- two-pass plant (RO_P1_STAGES_n, RO_P2_STAGES_n), the second pass's pH adjustment
-- (RO_DOSING_2), and the post-treatment: RO_POST, then one configuration per step in the order
-- of the sequence (RO_POST_i_<step>, at most four; a longer sequence ends with RO_POST_4_MORE).
-- A group's value is its display: 'inline' shows it, 'none' hides it.
INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component) VALUES
  ('RO', 'RO_STAGES_1', 'G_STAGES_2', 'T_STATIC', 'none', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_1', 'G_STAGES_1', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_2', 'G_STAGES_2', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_3', 'G_STAGES_2', 'T_STATIC', 'none', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_3', 'G_STAGES_3', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_3', 'T_LABEL_STAGE3', 'T_STATIC', 'Stage 3', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_4', 'G_STAGES_2', 'T_STATIC', 'none', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_4', 'G_STAGES_4', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_4', 'T_LABEL_STAGE3', 'T_STATIC', 'Stage 3', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_STAGES_4', 'T_LABEL_STAGE4', 'T_STATIC', 'Stage 4', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_1', 'T_STAGES_1', 'T_STATIC', '1 stage', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_2', 'T_STAGES_1', 'T_STATIC', '2 stages', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_2', 'G_P1_STAGES_2', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_3', 'T_STAGES_1', 'T_STATIC', '3 stages', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_3', 'G_P1_STAGES_3', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_4', 'T_STAGES_1', 'T_STATIC', '4 stages', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P1_STAGES_4', 'G_P1_STAGES_4', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_1', 'T_STAGES_2', 'T_STATIC', '1 stage', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_2', 'T_STAGES_2', 'T_STATIC', '2 stages', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_2', 'G_P2_STAGES_2', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_3', 'T_STAGES_2', 'T_STATIC', '3 stages', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_3', 'G_P2_STAGES_3', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_4', 'T_STAGES_2', 'T_STATIC', '4 stages', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_P2_STAGES_4', 'G_P2_STAGES_4', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_DOSING_2', 'G_DOSING_2', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_DOSING_2', 'T_LABEL_DOSING2', 'T_STATIC', 'Dosing', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_DOSING_2', 'T_CHEMICAL_2', 'T_DETAIL_REPLACE', 'pass/chemical', 0, 0, -1, 2, -1, -1, -1),
  ('RO', 'RO_DOSING_2', 'T_DOSING_2', 'T_DETAIL', 'pass/dosing', 3, 1, -1, 2, -1, -1, -1),
  ('RO', 'RO_POST', 'G_POST', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_POST', 'T_LABEL_POST', 'T_STATIC', 'Post-treatment', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_POST_4_MORE', 'G_POST_4', 'T_STATIC', 'inline', 0, 0, -1, -1, -1, -1, -1),
  ('RO', 'RO_POST_4_MORE', 'T_POST_4', 'T_STATIC', 'Further steps', 0, 0, -1, -1, -1, -1, -1);

-- Each post-treatment step in each of the four places, named as the report's post-treatment
-- page names it.
INSERT INTO graphicsconfigs (mtype, configid, textid, type, value, precision, displayUnit, liquid, step, filter, compartment, component)
SELECT 'RO', 'RO_POST_' || place.n || '_' || step.code, part.prefix || place.n, 'T_STATIC',
       CASE part.prefix WHEN 'G_POST_' THEN 'inline' ELSE step.name END, 0, 0, -1, -1, -1, -1, -1
FROM (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) AS place
CROSS JOIN (SELECT 'G_POST_' AS prefix UNION ALL SELECT 'T_POST_') AS part
CROSS JOIN (SELECT 'PTS_SPLIT_PERM' AS code, 'Permeate split' AS name
            UNION ALL SELECT 'PTS_COMBINE_PERM', 'Permeates combined'
            UNION ALL SELECT 'PTS_BLEND_FEED', 'Blending with feed water'
            UNION ALL SELECT 'PTS_BLEND_OTHER', 'Blending with other water'
            UNION ALL SELECT 'PTS_ADD_CO2', 'Carbon dioxide dosing'
            UNION ALL SELECT 'PTS_REMOVE_CO2', 'Carbon dioxide removal'
            UNION ALL SELECT 'PTS_ADD_ACID', 'Acid dosing'
            UNION ALL SELECT 'PTS_ADD_NAOH', 'Caustic soda dosing'
            UNION ALL SELECT 'PTS_ADD_CAOH2', 'Lime dosing'
            UNION ALL SELECT 'PTS_ADD_CACO3', 'Calcite filtration'
            UNION ALL SELECT 'PTS_ADD_CACL2', 'Calcium chloride dosing'
            UNION ALL SELECT 'PTS_ADD_NAHCO3', 'Sodium bicarbonate dosing') AS step;
