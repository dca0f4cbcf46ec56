-- Regional data: printout and interface languages, language and country names, currencies
-- and locales with their script direction and report fonts (fonttype UTF: Latin/Greek/Cyrillic
-- text in the Latin font family; CJK and CJK-UNI: the CJK font family).

INSERT INTO available_languages (l_short, lcid, name_english, dir) VALUES
  ('en', 'en_GB', 'English', 'ltr'),
  ('de', 'de_DE', 'German', 'ltr'),
  ('fr', 'fr_FR', 'French', 'ltr'),
  ('es', 'es_ES', 'Spanish', 'ltr'),
  ('it', 'it_IT', 'Italian', 'ltr'),
  ('pt', 'pt_BR', 'Portuguese', 'ltr'),
  ('ru', 'ru_RU', 'Russian', 'ltr'),
  ('pl', 'pl_PL', 'Polish', 'ltr'),
  ('zh', 'zh_CN', 'Chinese (simplified)', 'ltr'),
  ('ja', 'ja_JP', 'Japanese', 'ltr');

INSERT INTO languages (lc2, name) VALUES
  ('ar', 'Arabic'), ('cs', 'Czech'), ('da', 'Danish'), ('de', 'German'), ('el', 'Greek'),
  ('en', 'English'), ('es', 'Spanish'), ('fi', 'Finnish'), ('fr', 'French'), ('he', 'Hebrew'),
  ('hu', 'Hungarian'), ('id', 'Indonesian'), ('it', 'Italian'), ('ja', 'Japanese'), ('ko', 'Korean'),
  ('nl', 'Dutch'), ('no', 'Norwegian'), ('pl', 'Polish'), ('pt', 'Portuguese'), ('ro', 'Romanian'),
  ('ru', 'Russian'), ('sk', 'Slovak'), ('sv', 'Swedish'), ('th', 'Thai'), ('tr', 'Turkish'),
  ('uk', 'Ukrainian'), ('vi', 'Vietnamese'), ('zh', 'Chinese');

INSERT INTO countries (cc2, name) VALUES
  ('AE', 'United Arab Emirates'), ('AR', 'Argentina'), ('AT', 'Austria'), ('AU', 'Australia'),
  ('BE', 'Belgium'), ('BG', 'Bulgaria'), ('BH', 'Bahrain'), ('BR', 'Brazil'), ('CA', 'Canada'),
  ('CH', 'Switzerland'), ('CL', 'Chile'), ('CN', 'China'), ('CO', 'Colombia'), ('CZ', 'Czechia'),
  ('DE', 'Germany'), ('DK', 'Denmark'), ('DZ', 'Algeria'), ('EG', 'Egypt'), ('ES', 'Spain'),
  ('FI', 'Finland'), ('FR', 'France'), ('GB', 'United Kingdom'), ('GR', 'Greece'), ('HU', 'Hungary'),
  ('ID', 'Indonesia'), ('IE', 'Ireland'), ('IL', 'Israel'), ('IN', 'India'), ('IT', 'Italy'),
  ('JO', 'Jordan'), ('JP', 'Japan'), ('KR', 'Korea, Republic of'), ('KW', 'Kuwait'), ('MA', 'Morocco'),
  ('MX', 'Mexico'), ('MY', 'Malaysia'), ('NL', 'Netherlands'), ('NO', 'Norway'), ('NZ', 'New Zealand'),
  ('OM', 'Oman'), ('PE', 'Peru'), ('PH', 'Philippines'), ('PL', 'Poland'), ('PT', 'Portugal'),
  ('QA', 'Qatar'), ('RO', 'Romania'), ('RU', 'Russian Federation'), ('SA', 'Saudi Arabia'), ('SE', 'Sweden'),
  ('SG', 'Singapore'), ('SK', 'Slovakia'), ('TH', 'Thailand'), ('TN', 'Tunisia'), ('TR', 'Türkiye'),
  ('TW', 'Taiwan'), ('UA', 'Ukraine'), ('US', 'United States'), ('VN', 'Viet Nam'), ('ZA', 'South Africa');

INSERT INTO currencies (currency, name) VALUES
  ('AED', 'UAE Dirham'), ('AUD', 'Australian Dollar'), ('BRL', 'Brazilian Real'), ('CAD', 'Canadian Dollar'),
  ('CHF', 'Swiss Franc'), ('CNY', 'Yuan Renminbi'), ('CZK', 'Czech Koruna'), ('DKK', 'Danish Krone'),
  ('EUR', 'Euro'), ('GBP', 'Pound Sterling'), ('HUF', 'Forint'), ('INR', 'Indian Rupee'),
  ('JPY', 'Yen'), ('KRW', 'Won'), ('MXN', 'Mexican Peso'), ('NOK', 'Norwegian Krone'),
  ('PLN', 'Zloty'), ('RUB', 'Russian Ruble'), ('SAR', 'Saudi Riyal'), ('SEK', 'Swedish Krona'),
  ('SGD', 'Singapore Dollar'), ('THB', 'Baht'), ('TRY', 'Turkish Lira'), ('USD', 'US Dollar'),
  ('ZAR', 'Rand');

INSERT INTO locales (lcid, lversion, selectable, printable, direction, fonttype, fontfamily, name_english, name_native) VALUES
  ('cs_CZ', 1, 'N', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Czech', 'Čeština'),
  ('de_DE', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'German', 'Deutsch'),
  ('en_GB', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'English', 'English'),
  ('en_US', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'English (US)', 'English (US)'),
  ('es_ES', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Spanish', 'Español'),
  ('fr_FR', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'French', 'Français'),
  ('it_IT', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Italian', 'Italiano'),
  ('ja_JP', 1, 'N', 'Y', 'ltr', 'CJK-UNI', 'WenQuanYi Zen Hei', 'Japanese', '日本語'),
  ('ko_KR', 1, 'N', 'Y', 'ltr', 'CJK-UNI', 'WenQuanYi Zen Hei', 'Korean', '한국어'),
  ('pl_PL', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Polish', 'Polski'),
  ('pt_BR', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Portuguese', 'Português'),
  ('ru_RU', 1, 'Y', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Russian', 'Русский'),
  ('tr_TR', 1, 'N', 'Y', 'ltr', 'UTF', 'DejaVu Sans', 'Turkish', 'Türkçe'),
  ('zh_CN', 1, 'Y', 'Y', 'ltr', 'CJK', 'WenQuanYi Zen Hei', 'Chinese (simplified)', '简体中文'),
  ('zh_TW', 1, 'N', 'Y', 'ltr', 'CJK', 'WenQuanYi Zen Hei', 'Chinese (traditional)', '繁體中文');
