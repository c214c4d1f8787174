-- The worker-credit instalment item takes its value from the instalments of the month: employee 8
-- repays 450.00 in each payroll from 01/2026 to 12/2027.
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'valorparcela' WHERE BDCODVER = 40;
