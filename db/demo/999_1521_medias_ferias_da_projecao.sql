-- The proportional vacation's averages (515) where the twelfths are the projected notice's only: a period
-- the notice opens (or one begun too late to have a month worked before the termination) has no month
-- of its own to average, and the projected days are paid as the notice pays them, with the average of
-- the habitual variable pay of the months worked to the termination (CLT art. 487 par. 1 and 5; art. 142
-- par. 5): the notice's averages (mediaavisoprevio) stand for the period's.
UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER =
    'iif(diasferrescprop > 0, mediaferiasproporcresc(1, 2, 3, 4), mediaavisoprevio(1, 2, 3, 4)) * rf(515) / 30'
    WHERE BDCODVER = 515;
