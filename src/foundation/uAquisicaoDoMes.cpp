/*
 * Finds the twelve-month period around a month by comparing that year's admission anniversary with
 * the month's last day.
 */
#include "foundation/uAquisicaoDoMes.h"

#include "platform/Referencia.h"

#include <algorithm>

namespace folha {

TPerAqui AquisicaoDoMes(TDateTime prAdmissao, int prReferencia) {
    int ano = prReferencia / 100;
    auto aniversario = [&](int a) {
        return TDateTime::EncodeDate(a, prAdmissao.Month(),
                                     std::min(prAdmissao.Day(), DaysInMonth(a, prAdmissao.Month())));
    };
    // Admission 15/03/2020 with 202402 steps back to 15/03/2023-14/03/2024; with 202403 the new
    // period already applies.
    if (aniversario(ano) > UltimoDiaMes(prReferencia))
        --ano;
    TPerAqui p;
    p.FPerAquiIni = aniversario(ano);
    p.FPerAquiFim = aniversario(ano + 1) - 1;
    p.FCodFerias = 1;
    p.FTipoFerias = TTipoFerias::tfProporcionais;
    return p;
}

} // namespace folha
