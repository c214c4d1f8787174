-- Demo of 01/2026 for termination, worker credit and job stability:
--  * employee 28, dismissed on 20/01/2026 (see the pay items of the levels), was dismissed by the company
--    without just cause with 30 days of indemnified notice (less than one year of service) and issues
--    the GRRF;
--  * employee 8 repays a worker-credit loan (payroll-deducted) in 24 instalments of 450.00 from 01/2026;
--  * employee 20 came back on 20/12/2025 from a sickness benefit after a work accident: the union of the
--    metalworkers guarantees her job for twelve months (365 days) after the end of such a leave.

INSERT INTO QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, BDDIASAVISOTRAB, BDINICIATIVA, BDJUSTACAUSA, BDGRRF, BDESTABILIDADE, BDDESCANSOIND, BDTRABALHASABADO) VALUES (1, 28, 0, 30, 0, 1, 'FALSE', 1, 'TRUE', 'FALSE', 'FALSE');

-- The worker-credit instalment item: a deduction outside the tax bases, its value given by the instalment.
INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFAUXVER, BDFORMREFVER, BDFORMVALVER, BDFORMINTVER) VALUES (40, 'Crédito do trabalhador (consignado)', 'Consignado', '0.080.0.0', 75, NULL, NULL, NULL, NULL);
INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (40, 202601, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0);
INSERT INTO QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDQTDMESESPAR, BDVALORPI, BDPROVDESCPAR, BDECONSIGNADO) VALUES (1, 8, 1, 40, 202601, 24, 450.00, 1, 'TRUE');

-- The work-accident leave of employee 20 and the union's stability after it; the social security pays the
-- family allowance with the benefit (Decreto 3.048/1999 art. 82 II).
INSERT INTO QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO) VALUES (3, 'Auxílio-doença por acidente do trabalho', 2, 'FALSE', 0);
INSERT INTO QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, BDDIASSIT) VALUES (1, 20, 3, '2025-08-04', '2025-12-19', 138);
INSERT INTO QRH_BASE_TPREPESTAB (BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB, BDGRUPOSITETB, BDDIASFERETB) VALUES (1, 9, 0, 365, 2, 'FALSE');
