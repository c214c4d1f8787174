-- Corrections of the demo's pay-item register.
-- The hours typed hh.mm on the launch sheet reach the formulas already turned into decimal hours:
-- the formulas take the reference as it comes (turning it again would read 10.5 h as 10h50).
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'salhora * rf(4)' WHERE BDCODVER = 4;
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'salhorahe * (1 + rfa(7) / 100) * rf(7)' WHERE BDCODVER = 7;
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'salhorahe * (1 + rfa(8) / 100) * rf(8)' WHERE BDCODVER = 8;
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'salhora * rfa(10) / 100 * rf(10)' WHERE BDCODVER = 10;
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'salhora * rf(13)' WHERE BDCODVER = 13;
-- The INSS item shows the month's INSS base as its auxiliary reference, as the IRRF item shows the
-- IRRF base, so that the payroll records carry it.
UPDATE QRH_BASE_TVERBAS SET BDFORMREFAUXVER = 'baseinss' WHERE BDCODVER = 17;
