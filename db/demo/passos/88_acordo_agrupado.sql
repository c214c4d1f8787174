-- The collective agreement 2 of 10/02/2026 (once) and its raise in the salary history: 3 % on the salary
-- in force from 11/2025 on, paid grouped over 11/2025 to 01/2026; the salaries of 2026 already in the
-- history grow with it.
set term ^ ;
execute block as
begin
  if (exists (select 1 from QRH_EMP_TACCONV where BDCODEMP = 1 and BDCODACCONV = 2)) then
    exit;
  insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV, BDDTEFACCONV, BDDTEFACCONVFIM, BDPAGAMENTO,
                               BDCODTPACCONV, BDDTPGTOBRICONV, BDTIPOPROCESSO)
  values (1, 2, '2026-02-10', '2025-11-01', '2026-01-31', 1, 1, '2026-02-10', 0);
  update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.03, 2)
  where BDCODEMP = 1 and BDDATAEFEITOHAUM >= '2025-11-01';
  insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS)
  select H.BDCODEMP, H.BDCODCOL, DATE '2026-02-10', DATE '2025-11-01', round(H.BDSALBASEHAUM * 1.03, 2), 2
  from QRH_EMP_THIST_AUM H
  where H.BDCODEMP = 1 and H.BDDATAEFEITOHAUM < '2025-11-01'
    and not exists (select 1 from QRH_EMP_THIST_AUM L
                    where L.BDCODEMP = H.BDCODEMP and L.BDCODCOL = H.BDCODCOL
                      and L.BDDATAEFEITOHAUM > H.BDDATAEFEITOHAUM and L.BDDATAEFEITOHAUM <= '2025-11-01');
end^
set term ; ^
