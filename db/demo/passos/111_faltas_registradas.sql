-- The demo company's items for the absences of the absence register (what the launch spreadsheet and the
-- time clock's dated absences write): the payroll brings the company's item of class 0.007.0.0 and the
-- lost weekly rest's of class 0.007.2.0 for every employee with an unjustified absence in the month.
--   46 the absence days of the month, a day of the monthly salary each (salary / 30 x days);
--   47 the weekly paid rests those absences take away, one for each week holding one (Lei 605/1949
--      art. 6), a day of the monthly salary each.
-- Written so that running it again changes nothing.
UPDATE OR INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, BDFORMVALVER) VALUES (46, 'Faltas do registro de faltas', 'Faltas reg.', '0.007.0.0', 52, 'diasfalnaojust', 'salmes / 30 * rf(46)') MATCHING (BDCODVER);
UPDATE OR INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, BDFORMVALVER) VALUES (47, 'DSR sobre faltas', 'DSR faltas', '0.007.2.0', 53, 'dsrfalnaojust', 'salmes / 30 * rf(47)') MATCHING (BDCODVER);
UPDATE OR INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (46, 201901, 1, 2, 1, 1, 1, 'TRUE', 'FALSE', 2) MATCHING (BDCODVER, BDREFVER);
UPDATE OR INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (47, 201901, 1, 2, 1, 1, 1, 'TRUE', 'FALSE', 2) MATCHING (BDCODVER, BDREFVER);
UPDATE OR INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL, BDCLASSECOL) VALUES (1, '0.007.0.0', 46, -1, -1);
UPDATE OR INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL, BDCLASSECOL) VALUES (1, '0.007.2.0', 47, -1, -1);
