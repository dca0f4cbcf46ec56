-- The main window's web addresses: the maker's and the resin brand's homepages. Placeholders on
-- the installation's invented domain; an installation replaces them.
INSERT INTO global_params (pname, ptype, pvalue) VALUES
  ('homepage.maker', 'string', 'https://www.zuvuvuz-water.example/'),
  ('homepage.resins', 'string', 'https://resins.zuvuvuz-water.example/');
