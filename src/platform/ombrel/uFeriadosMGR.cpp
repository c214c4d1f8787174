/*
 * Answers whether a day is a holiday or a working day from lists held in memory. SelectFer reads
 * the holidays and the companies' places once, and the queries call it themselves when nothing is
 * loaded yet; after that, changes in the tables are seen only by calling SelectFer again.
 * EhFeriadoEmpresa resolves the company's place and hands over to GetFeriado, on which EhDiaUtil
 * and GetUltimoDiaUtil also rest.
 */
#include "platform/ombrel/uFeriadosMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <cmath>

namespace folha {

int GetDiaDaSemana(TDateTime prData) {
    // Day 0 (30/12/1899) was a Saturday.
    const int n = prData.DateNumber();
    // The remainder of a negative number is negative in C++, so 7 is added before the shift of 6.
    // Day 0 gives 13 % 7 + 1 = 7, Saturday; day 1 gives 1, Sunday; day -1 gives 6, Friday.
    return int(((n % 7) + 7 + 6) % 7) + 1;
}

void TFeriadosMGR::SelectFer() {
    CommandText("select BDCODFER, BDDATAFER, BDDESCFER, BDUF, BDCODMUN, BDCODSINTRAB from QRH_BASE_TFERIADOS "
                "order by BDDATAFER");
    // Stays false until Carrega reaches its end, so a load that throws is tried again by the next
    // query.
    FCarregados = false;
    Carrega();
}

void TFeriadosMGR::Carrega() {
    FFeriados.clear();
    for (First(); !Eof(); Next()) {
        TFeriado f;
        f.data = GetDATAFER().YYYYMMDD();
        f.uf = UpperCase(Trim(FN("BDUF").AsString()));
        // A null city or union becomes 0, which GetFeriado reads as no restriction.
        f.codmun = FN("BDCODMUN").IsNull() ? 0 : GetCODMUN();
        f.sindicato = FN("BDCODSINTRAB").IsNull() ? 0 : GetCODSINTRAB();
        FFeriados.push_back(f);
    }
    FEmpresas.clear();
    for (const auto &row : ConexaoAtual()->Query("select BDCODEMP, BDUFEMP, BDCODMUNEMP from TEMPRESAS").rows)
        FEmpresas[int(row.at(0).AsInteger())] = {UpperCase(Trim(row.at(1).AsString())),
                                                 row.at(2).IsNull() ? 0 : int(row.at(2).AsInteger())};
    FCarregados = true;
}

bool TFeriadosMGR::GetFeriado(TDateTime prData, int prSindicato, const std::string &prUF, int prCodMun) {
    if (!FCarregados)
        SelectFer();
    const int data = prData.YYYYMMDD();
    const std::string uf = UpperCase(Trim(prUF));
    for (const TFeriado &f : FFeriados) {
        if (f.data != data)
            continue;
        // A union's holiday is decided by the union alone, its state and city being ignored. A
        // mismatch goes on to the next row, as another holiday of the same date may still apply.
        if (f.sindicato != 0) {
            if (f.sindicato == prSindicato)
                return true;
            continue;
        }
        if (!f.uf.empty() && f.uf != uf)
            continue;
        if (f.codmun != 0 && f.codmun != prCodMun)
            continue;
        return true;
    }
    return false;
}

bool TFeriadosMGR::EhFeriadoEmpresa(TDateTime prData, int prCodEmp, int prSindicato) {
    // A company not registered yields "" and 0, so only holidays without state or city, or those
    // of the union, match.
    return GetFeriado(prData, prSindicato, GetUFEmpresa(prCodEmp), GetCodMunEmpresa(prCodEmp));
}

bool TFeriadosMGR::EhDiaUtil(TDateTime prData, int prSindicato, const std::string &prUF, int prCodMun) {
    const int dia = GetDiaDaSemana(prData);
    return dia != 1 && dia != 7 && !GetFeriado(prData, prSindicato, prUF, prCodMun);
}

TDateTime TFeriadosMGR::GetUltimoDiaUtil(TDateTime prData, int prSindicato, const std::string &prUF, int prCodMun) {
    // Drops the time of day, so the result is a whole date. From a Sunday the search goes to
    // Friday, or to Thursday if that Friday is a holiday.
    TDateTime d(std::floor(prData.Days()));
    while (!EhDiaUtil(d, prSindicato, prUF, prCodMun))
        d = d - 1;
    return d;
}

std::string TFeriadosMGR::GetUFEmpresa(int prCodEmp) {
    if (!FCarregados)
        SelectFer();
    auto it = FEmpresas.find(prCodEmp);
    return it == FEmpresas.end() ? std::string() : it->second.uf;
}

int TFeriadosMGR::GetCodMunEmpresa(int prCodEmp) {
    if (!FCarregados)
        SelectFer();
    auto it = FEmpresas.find(prCodEmp);
    return it == FEmpresas.end() ? 0 : it->second.codmun;
}

} // namespace folha
