-- Absence entries of the employees (the absence launch of the HR module), as the normal payroll
-- reads them: each entry adds the absence items of its kind, and an absence item typed on the launch
-- sheet without an entry of the same date is reported. One row per employee, date and kind.
--   BDTIPOFAL      0 late arrival or early leave (hours), 1 absence (days), 2 absence of the
--                  company's own kind
--   BDTIPODESCFAL  0 discounted in the payroll, 1 discounted elsewhere (hours bank, vacation)
--   BDTIPODSRFAL   how the paid weekly rest is lost: 0 the week's, 1 the week's and the holiday's
--   BDINDEVIDAFAL  "TRUE": the absence was paid before and is now discounted (undue)
--   BDCODTIPO      origin of the entry (203: time-clock results)
CREATE TABLE QRH_EMP_TFALTAS_ITENS (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDDATAFAL DATE NOT NULL,
    BDTIPOFAL INTEGER DEFAULT 1 NOT NULL,
    BDREFFAL INTEGER,
    BDHORASFAL NUMERIC(18,4) DEFAULT 0,
    BDTIPODESCFAL INTEGER DEFAULT 0,
    BDTIPODSRFAL INTEGER DEFAULT 0,
    BDINDEVIDAFAL VARCHAR(5) DEFAULT 'FALSE',
    BDCODTIPO INTEGER DEFAULT 0,
    CONSTRAINT PK_QRH_EMP_TFALTAS_ITENS PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL)
);

-- Origin of a launch-sheet entry (203: imported from the time-clock results).
ALTER TABLE QRHF_EMP_TPLANLANC ADD BDCODTIPO INTEGER DEFAULT 0;
