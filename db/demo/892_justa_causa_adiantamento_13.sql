-- A dismissal for just cause (CLT art. 482) owes no 13th salary of the year (Lei 4.090/62 art. 3), so the
-- 13th-salary advance already paid in the year (of November or with a vacation) is not deducted from a
-- 13th (item 505 has none to take it from) but from what the termination pays: the balance of salary and
-- the due vacation with its third (Lei 4.749/65 art. 3). It is taken after the month's INSS and income tax
-- (an automatic item after 17 and 18, which the kind lists so that they come before it instead of being
-- added after it) and never beyond the net then due: what it leaves over is the employee's debt, not a
-- deduction of this payslip. The net then due is after the last month's rounding (item 20), which this
-- payslip takes back (item 21) only after its items are worked out: the set-off leaves room for it, so the
-- net is never below zero. It lowers no tax base: the advance's FGTS was deposited when it was paid and
-- stays, and the advance bore neither INSS nor income tax. Once the 13th salary itself was paid in
-- December, it was due and is kept: nothing is deducted. With it goes the rounding the advance paid (508),
-- which only the 13th salary would have taken back.
INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, BDFORMVALVER) VALUES (511, 'Adiantamento do 13º salário compensado na rescisão', 'Adto. 13º compens.', '9.013.1.0', 92, NULL, 'menorvalor(maiorvalor(0, valad13 - val13s), maiorvalor(0, totpro - totdes - soant(20)))');
INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (511, 201901, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0);
INSERT INTO QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER, BDANOINIVSPRES, BDMESINIVSPRES, BDFORMULAVALPRES) VALUES (12, 508, 2019, 1, NULL);
INSERT INTO QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER, BDANOINIVSPRES, BDMESINIVSPRES, BDFORMULAVALPRES) VALUES (12, 17, 2019, 1, NULL);
INSERT INTO QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER, BDANOINIVSPRES, BDMESINIVSPRES, BDFORMULAVALPRES) VALUES (12, 18, 2019, 1, NULL);
INSERT INTO QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER, BDANOINIVSPRES, BDMESINIVSPRES, BDFORMULAVALPRES) VALUES (12, 511, 2019, 1, NULL);
