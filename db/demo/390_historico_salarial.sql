-- Salary history of the demo contracts: the 2025 salary (the registered one) in force from January
-- 2025, or from the admission when later, and the collective raise of 5.5% paid from January 2026.
-- Reasons: 1 salary in force, 2 collective-agreement raise. No contract falls below the 2026 minimum
-- wage (1,621.00 for 220 hours) or its union's floor.
INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS)
    SELECT BDCODEMP, BDCODCOL, MAXVALUE(BDDATAADMCOL, DATE '2025-01-01'), MAXVALUE(BDDATAADMCOL, DATE '2025-01-01'),
           BDSALCOL, 1
      FROM QRH_EMP_TCOLCON WHERE BDDATAADMCOL < DATE '2026-01-01';
INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS)
    SELECT BDCODEMP, BDCODCOL, DATE '2025-12-15', DATE '2026-01-01', ROUND(BDSALCOL * 1.055, 2), 2
      FROM QRH_EMP_TCOLCON WHERE BDDATAADMCOL < DATE '2026-01-01';
