-- The termination of an intermittent contract (CLT art. 452-A): the vacation with its third and the 13th
-- were paid with each convocation (par. 6), so the termination owes the notice, indemnified, on the
-- average of the remuneration of the convocations of the last twelve months, the months paid only
-- (Portaria MTb 349/2018 art. 5; the days of Lei 12.506/2011), half of it in an agreement (CLT art. 484-A
-- I a); the fine takes the convocations' deposits (the termination's FGTS balance holds them).
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = 'iif(intermitente, avpreviointermitente, salmes) * rf(500) / 30'
    WHERE BDCODVER = 500;
UPDATE QRHF_BASE_TVSPRES SET BDFORMULAVALPRES = 'iif(intermitente, avpreviointermitente, salmes) * rf(500) / 60'
    WHERE BDCODPRES = 14 AND BDCODVER = 500;
