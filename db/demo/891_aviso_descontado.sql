-- The notice an employee who resigns does not work: the employer discounts the salary of its 30 days
-- (CLT art. 487 par. 2), a deduction outside the tax bases (the employee's indemnity, not a reduction of
-- the remuneration), in the resignation kind only.
INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, BDFORMVALVER) VALUES (520, 'Aviso prévio descontado', 'Aviso descontado', '0.020.1.0', 76, 'iif(avisopreviodescontado, 30, 0)', 'salmes * rf(520) / 30');
INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (520, 201901, 1, 2, 0, 0, 0, 'FALSE', 'FALSE', 0);
INSERT INTO QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER, BDANOINIVSPRES, BDMESINIVSPRES, BDFORMULAVALPRES) VALUES (13, 520, 2019, 1, NULL);
