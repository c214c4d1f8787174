-- The collective agreement 1 of 02/03/2026 (db/demo 956): the clerk registers its raise in the salary
-- history once, the salaries in force from 01/2026 and those of the contracts admitted in January and
-- February 5 % higher.
update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2), BDDATAHAUM = '2026-03-02',
    BDCODMAS = 2
where BDCODEMP = 1 and BDDATAEFEITOHAUM between '2026-01-01' and '2026-02-28' and BDDATAHAUM < '2026-03-02';

insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS)
select C.BDCODEMP, C.BDCODCOL, DATE '2026-03-02', C.BDDATAADMCOL, round(C.BDSALCOL * 1.05, 2), 2
from QRH_EMP_TCOLCON C
where C.BDCODEMP = 1 and C.BDDATAADMCOL between '2026-01-01' and '2026-02-28'
  and not exists (select 1 from QRH_EMP_THIST_AUM H where H.BDCODEMP = C.BDCODEMP and H.BDCODCOL = C.BDCODCOL);
