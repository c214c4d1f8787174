-- The same agreement's raise for the intermittent workers called in 01/2026 (once): the hourly rates of
-- the salary history in force in January, 5 % higher.
update QRH_EMP_THIST_AUM H set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2), BDDATAHAUM = '2026-03-02',
    BDCODMAS = 2
where H.BDCODEMP = 1 and H.BDDATAHAUM < '2026-03-02' and H.BDDATAEFEITOHAUM <= '2026-01-31'
  and (exists (select 1 from QRHF_EMP_TFOLHAINT F
               where F.BDCODEMP = H.BDCODEMP and F.BDCODCOL = H.BDCODCOL and F.BDREFFN = 202601)
       or exists (select 1 from QRHF_EMP_TFOLHATOMINT T
                  where T.BDCODEMP = H.BDCODEMP and T.BDCODCOL = H.BDCODCOL and T.BDREFTOMADOR = 202601
                    and T.BDTAGFT is null))
  and not exists (select 1 from QRH_EMP_THIST_AUM L
                  where L.BDCODEMP = H.BDCODEMP and L.BDCODCOL = H.BDCODCOL
                    and L.BDDATAEFEITOHAUM > H.BDDATAEFEITOHAUM and L.BDDATAEFEITOHAUM <= '2026-01-31');
