-- The demo company's launch spreadsheet: overtime 50 %, absences and commissions as its columns
-- (folha exportar planilha --tipo lancamentos --competencia AAAAMM --empresa 1 --saida ARQUIVO.csv).
INSERT INTO QRH_BASE_TPLANOLPLALANC (BDCODPLPL, BDDESCPLPL) VALUES (1, 'Lançamentos do mês');
INSERT INTO QRH_BASE_TPLANOLPLALANC_ITEM (BDCODPLPL, BDORDEM, BDCODVER) VALUES (1, 1, 7);
INSERT INTO QRH_BASE_TPLANOLPLALANC_ITEM (BDCODPLPL, BDORDEM, BDCODVER) VALUES (1, 2, 12);
INSERT INTO QRH_BASE_TPLANOLPLALANC_ITEM (BDCODPLPL, BDORDEM, BDCODVER) VALUES (1, 3, 6);
