-- What a termination kind decides for the termination it names: who took the initiative (0 the
-- employee, 1 the employer, 2 both, as the termination preparation counts it), whether it is for just
-- cause, whether it grants a notice, and the rate of the FGTS fine on the balance (40 dismissal without
-- cause, 20 agreement of art. 484-A, 0 otherwise). The termination command writes the termination and
-- its preparation from these; an older kind without them keeps the defaults of an employer's dismissal.
ALTER TABLE QRH_BASE_TPREPRESC ADD BDINICIATIVA INTEGER DEFAULT 1;
ALTER TABLE QRH_BASE_TPREPRESC ADD BDJUSTACAUSA VARCHAR(5) DEFAULT 'FALSE';
ALTER TABLE QRH_BASE_TPREPRESC ADD BDAVISOPREVIO VARCHAR(5) DEFAULT 'TRUE';
ALTER TABLE QRH_BASE_TPREPRESC ADD BDPERCMULTAFGTS NUMERIC(18,4) DEFAULT 0;

-- What a preview request holds besides its date, reason and notice: the days of the notice worked and
-- indemnified, the notice's projection, the FGTS balance and the fine rate of the simulated termination,
-- as the real termination keeps them in its own row and preparation; and its payment date, whose month
-- is the income tax's (a preview withholds what the real termination paid on that date would).
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDDIASAVISOINDPREV INTEGER DEFAULT 0;
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDDIASAVISOTRABPREV INTEGER DEFAULT 0;
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDPROJECAOAVISOPREV DATE;
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDREFPROJECAOAVISOPREV INTEGER;
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDSALDOFGTSPREV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDPERFGTSRESCPREV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TRESCISAO_PREVIA ADD BDDATAPAGRESCISAOPREV DATE;
