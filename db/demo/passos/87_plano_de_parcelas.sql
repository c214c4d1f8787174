-- The instalment plan of agreement 1 in the HR module (once), by percentage: 50 % on 30/04/2026 and
-- 50 % on 29/05/2026.
update or insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, BDTIPOPARCELAMENTO, BDPERCENTUAL,
                                            BDDATAPAGAMENTO)
values (1, 1, 1, 1, 50, '2026-04-30') matching (BDCODEMP, BDCODACCONV, BDPARCELA);
update or insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, BDTIPOPARCELAMENTO, BDPERCENTUAL,
                                            BDDATAPAGAMENTO)
values (1, 1, 2, 1, 50, '2026-05-29') matching (BDCODEMP, BDCODACCONV, BDPARCELA);
