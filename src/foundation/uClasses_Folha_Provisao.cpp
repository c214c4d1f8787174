/*
 * Scales, subtracts, copies and totals the lines of the 13th salary and vacation provisions, and
 * finds the company under which a vacation provision is posted. Scaling goes through two helpers
 * that work to the cent, one rounding and one cutting, so each amount is settled on its own and a
 * total is the sum of settled amounts. The containers pass index checks and ownership to their
 * lists. The company lookup reads the company, reference and cost centre held by the vacation
 * container, so these must be filled in before it is called.
 */
#include "foundation/uClasses_Folha_Provisao.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <cctype>
#include <limits>

namespace folha {

namespace uclasses_folha_provisao {

Currency Arred(Currency v, Currency mult, Currency div) {
    return MulDiv(v, mult, div, 2, RoundingMode::HalfAwayFromZero);
}
Currency Cort(Currency v, Currency mult, Currency div) { return MulDiv(v, mult, div, 2, RoundingMode::TowardZero); }

Currency Unidades(int n) { return Currency::FromUnits(n); }


// An empty text is refused too, because the callers' std::stoi throws when it finds no digits.
bool SoDigitos(const std::string &s) {
    if (s.empty())
        return false;
    // The unsigned char matters: std::isdigit is undefined for negative values, which accented
    // characters can have as plain char.
    for (unsigned char c : s)
        if (!std::isdigit(c))
            return false;
    return true;
}

} // namespace uclasses_folha_provisao

using namespace uclasses_folha_provisao;

// --- lines ---------------------------------------------------------------------------------------

void TEncargosProvisao::SubEncargos(const TEncargosProvisao &o) {
    // Nothing stops at zero, so a charge larger in the other line leaves a negative balance here.
    FFGTS -= o.FFGTS;
    FINSS -= o.FINSS;
    FTERC_FPAS -= o.FTERC_FPAS;
    FCNAE_RAT -= o.FCNAE_RAT;
    FRATAPO -= o.FRATAPO;
    FPIS -= o.FPIS;
}

void TEncargosProvisao::AssignEncargos(TEncargosProvisao &d) const {
    d.FOrdemHistorico = FOrdemHistorico;
    d.FClassificacaoCC = FClassificacaoCC;
    d.FCodCC = FCodCC;
    d.FNomeCC = FNomeCC;
    d.FFGTS = FFGTS;
    d.FINSS = FINSS;
    d.FTERC_FPAS = FTERC_FPAS;
    d.FCNAE_RAT = FCNAE_RAT;
    d.FRATAPO = FRATAPO;
    d.FPIS = FPIS;
}

// Works in place, so a second call scales the already scaled charges. The total is not checked
// here; both CalcProp methods do that first.
void TEncargosProvisao::PropEncargos(Currency prTotal, Currency prParte) {
    for (Currency *c : {&FFGTS, &FINSS, &FTERC_FPAS, &FCNAE_RAT, &FRATAPO, &FPIS})
        *c = Arred(*c, prParte, prTotal);
}

Currency TLinhaProvisao13::GetTotal() const { return FDTSalario + TotalEncargos(); }

void TLinhaProvisao13::Sub(const TLinhaProvisao13 &o) {
    FDTSalario -= o.FDTSalario;
    SubEncargos(o);
}

void TLinhaProvisao13::Assign(TLinhaProvisao13 &d) const {
    AssignEncargos(d);
    d.FTipoLinha = FTipoLinha;
    d.FDTSalario = FDTSalario;
}

void TLinhaProvisao13::CalcProp(Currency prTotal, Currency prParte) {
    // A zero or negative total leaves the line as it was instead of clearing it, while a zero part
    // of a positive total brings every amount to 0.
    if (prParte == prTotal || prTotal <= Currency())
        return;
    // Parts are rounded separately and may not add up to the whole: 100.00 split as 1 of 3 gives
    // 33.33 each time, 99.99 for three shares.
    FDTSalario = Arred(FDTSalario, prParte, prTotal);
    PropEncargos(prTotal, prParte);
}

void TLinhaProvisao13::Proporcionalidade(int prDivisor, int prMultiplicador, int prMultINSS, int prMultFGTS,
                                         int prMultPIS) {
    // INSS and the three charges after it share one multiplier but not the rounding: with 100.00,
    // multiplier 5 and divisor 12, INSS becomes 41.66 and the others 41.67.
    Currency div = Unidades(prDivisor);
    FDTSalario = Arred(FDTSalario, Unidades(prMultiplicador), div);
    FFGTS = Arred(FFGTS, Unidades(prMultFGTS), div);
    FINSS = Cort(FINSS, Unidades(prMultINSS), div);
    FTERC_FPAS = Arred(FTERC_FPAS, Unidades(prMultINSS), div);
    FCNAE_RAT = Arred(FCNAE_RAT, Unidades(prMultINSS), div);
    FRATAPO = Arred(FRATAPO, Unidades(prMultINSS), div);
    FPIS = Arred(FPIS, Unidades(prMultPIS), div);
}

Currency TLinhaProvisaoFerias::GetTotal() const { return FFerias + FUmTerco + TotalEncargos(); }

void TLinhaProvisaoFerias::Sub(const TLinhaProvisaoFerias &o) {
    FFerias -= o.FFerias;
    FUmTerco -= o.FUmTerco;
    SubEncargos(o);
}

void TLinhaProvisaoFerias::Assign(TLinhaProvisaoFerias &d) const {
    AssignEncargos(d);
    d.FTipoLinha = FTipoLinha;
    d.FFerias = FFerias;
    d.FUmTerco = FUmTerco;
}

void TLinhaProvisaoFerias::CalcProp(Currency prTotal, Currency prParte) {
    if (prParte == prTotal || prTotal <= Currency())
        return;
    FFerias = Arred(FFerias, prParte, prTotal);
    FUmTerco = Arred(FUmTerco, prParte, prTotal);
    PropEncargos(prTotal, prParte);
}

void TLinhaProvisaoFerias::Proporcionalidade(Currency prDivisor, Currency prMultiplicador, Currency prPercFGTS) {
    // These two come first because FGTS is computed from their new values; its former amount is
    // discarded. With 3000.00 and 1000.00, multiplier 1, divisor 12 and 8 percent, they become
    // 250.00 and 83.33, and FGTS is 26.6664 cut to 26.66.
    FFerias = Arred(FFerias, prMultiplicador, prDivisor);
    FUmTerco = Arred(FUmTerco, prMultiplicador, prDivisor);
    // FGTS follows the new vacation pay and third, so a zero divisor leaves it at 0 as well.
    FFGTS = Cort(FFerias + FUmTerco, prPercFGTS, Currency::FromUnits(100));
    for (Currency *c : {&FINSS, &FTERC_FPAS, &FCNAE_RAT, &FRATAPO, &FPIS})
        *c = Cort(*c, prMultiplicador, prDivisor);
}

[[noreturn]] void ErroIndiceProvisao(const char *classe, const char *operacao) {
    throw EInternalError(std::string("List index is out of bound (") + classe + "." + operacao + ")");
}

// --- TDadosProvisao13 ----------------------------------------------------------------------------

TLinhaProvisao13 *TDadosProvisao13::GetItem(int i) const { return FLista.Get(i, "TDadosProvisao13"); }
TLinhaProvisao13 *TDadosProvisao13::GetItemRateio(int i) const { return FListaRateio.Get(i, "TDadosProvisao13"); }
// The list takes ownership. The line must not be null, since the search by type reads the type
// through the pointer.
void TDadosProvisao13::SetItem(int i, std::unique_ptr<TLinhaProvisao13> l) {
    FLista.Set(i, std::move(l), "TDadosProvisao13");
}
void TDadosProvisao13::SetItemRateio(int i, std::unique_ptr<TLinhaProvisao13> l) {
    FListaRateio.Set(i, std::move(l), "TDadosProvisao13");
}

// Pointers obtained earlier from Add, AddRateio or the item getters dangle after this call.
void TDadosProvisao13::Clear() {
    FLista.Clear();
    FListaRateio.Clear();
    F13Salario = FSalBase = FAdicionais = FAdicionaisInt = FMedias = FOutrasBases = Currency();
    FBaseFGTS = FBaseINSS = FBasePIS = Currency();
    FProporc = FEmpresa = FColaborador = FReferencia = FPlanoCC = FCodTPCC = 0;
    FPorTomador = false;
}

// --- TDadosProvisaoFerias ------------------------------------------------------------------------

TLinhaProvisaoFerias *TDadosProvisaoFerias::GetItem(int i) const { return FLista.Get(i, "TDadosProvisaoFerias"); }
TLinhaProvisaoFerias *TDadosProvisaoFerias::GetItemRateio(int i) const {
    return FlistaRateio.Get(i, "TDadosProvisaoFerias");
}
void TDadosProvisaoFerias::SetItem(int i, std::unique_ptr<TLinhaProvisaoFerias> l) {
    FLista.Set(i, std::move(l), "TDadosProvisaoFerias");
}
void TDadosProvisaoFerias::SetItemRateio(int i, std::unique_ptr<TLinhaProvisaoFerias> l) {
    FlistaRateio.Set(i, std::move(l), "TDadosProvisaoFerias");
}

// An object reused for another employee still needs its surviving fields set again, FUmTerco and
// FPercFGTS among them.
void TDadosProvisaoFerias::Clear() {
    FLista.Clear();
    FlistaRateio.Clear();
    FBaseFerias = FSalBase = FAdicionais = FAdicionaisInt = FMedias = FOutrasBases = FProporc = Currency();
    FBaseFGTS = FBaseINSS = FBasePIS = Currency();
    FEmpresa = FColaborador = FReferencia = FPlanoCC = FCodTPCC = 0;
    FPorTomador = false;
}

void TDadosProvisaoFerias::SetIniPerAquis(TDateTime prData) { FIniPerAquis = TDateTime(prData.DateNumber()); }
void TDadosProvisaoFerias::SetFimPerAquis(TDateTime prData) { FFimPerAquis = TDateTime(prData.DateNumber()); }

// Both "15/03/2024" and "20240315" give 202403. GetCodEmpSuc takes 0 as a period end without
// limit.
int ReferenciaDaDataTexto(const std::string &prData) {
    std::string d = Trim(prData);
    if (d.empty() || d == "00/00/0000")
        return 0;
    std::string ano, mes;
    if (d.find('/') != std::string::npos) {
        if (d.size() < 10)
            return 0;
        ano = d.substr(6, 4);
        mes = d.substr(3, 2);
    } else {
        if (d.size() < 6)
            return 0;
        ano = d.substr(0, 4);
        mes = d.substr(4, 2);
    }
    // Checked before std::stoi, which would throw on letters and accept a sign or leading blanks.
    if (!SoDigitos(ano) || !SoDigitos(mes))
        return 0;
    // Year × 100 + month keeps calendar order in plain integers: 202312 is below 202401.
    return std::stoi(ano) * 100 + std::stoi(mes);
}

int TDadosProvisaoFerias::GetCodEmpSuc() const {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(FOwner));
    // Descending order with "first 1" picks the latest company record that is not after the
    // reference.
    q->CommandText("select first 1 BDCONTABILIZASCP, BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = " +
                   std::to_string(FEmpresa) + " and BDREFEMP <= " + std::to_string(FReferencia) +
                   " order by BDREFEMP DESC");
    if (q->IsEmpty() || !q->FN("BDCONTABILIZASCP").AsBoolean())
        return FEmpresa;

    // The provision's own plan goes before the company's. It is read now because the same query
    // object is given another command below.
    int plano = FPlanoCC != 0 ? FPlanoCC : q->FN("BDCODCENTROS").AsInteger();
    int centro = FCodTPCC;
    if (plano != 0) {
        q->CommandText("select first 1 BDCTALON, BDTIPO from CENTROS_TPCC where BDCODCENTRO = " +
                       std::to_string(plano) + " and BDCODTPCC = " + std::to_string(centro));
        if (!q->IsEmpty()) {
            // An analytic centre (type 0) is posted under the nearest synthetic centre above it.
            std::string conta = q->FN("BDCTALON").AsString();
            int tipo = q->FN("BDTIPO").AsInteger();
            // Climbs one level per pass by cutting the last segment: "1.02.003", then "1.02", then
            // "1". If no level qualifies, the centre stays FCodTPCC.
            while (!conta.empty() && tipo == 0) {
                auto ponto = conta.rfind('.');
                if (ponto == std::string::npos)
                    break;
                conta.erase(ponto);
                q->CommandText("select first 1 BDCODTPCC, BDTIPO from CENTROS_TPCC where BDCODCENTRO = " +
                               std::to_string(plano) + " and BDCTALON = " + QuotedStr(conta));
                // A level absent from the table leaves tipo at 0, so the climb goes on to the next
                // one up.
                if (q->IsEmpty())
                    continue;
                tipo = q->FN("BDTIPO").AsInteger();
                if (tipo > 0 && q->FN("BDCODTPCC").AsInteger() > 0) {
                    centro = q->FN("BDCODTPCC").AsInteger();
                    break;
                }
            }
        }
    }

    if (plano != 0 && centro != 0) {
        q->CommandText("select first 1 BDCNPJTOM from QRH_BASE_TCUSTOM where BDCODCENTRO = " + std::to_string(plano) +
                       " and BDCODTPCC = " + std::to_string(centro));
        std::string cnpj = q->IsEmpty() ? std::string() : q->FN("BDCNPJTOM").AsString();
        if (!cnpj.empty()) {
            q->CommandText("select * from TEMPRESAS_SCP where BDIDENTIFICACAOSCP = " + QuotedStr(cnpj));
            for (q->First(); !q->Eof(); q->Next()) {
                int inicio = ReferenciaDaDataTexto(q->FN("BDDATAINICIAL").AsString());
                int fim = ReferenciaDaDataTexto(q->FN("BDDATAFINAL").AsString());
                // Both ends are inclusive and 0 leaves an end open: a start of 202401 with no end
                // covers reference 202405. The first row that fits decides.
                if ((inicio == 0 || inicio <= FReferencia) && (fim == 0 || fim >= FReferencia))
                    return q->FN("BDCODEMPSCP").AsInteger();
            }
        }
    }
    return FEmpresa;
}

} // namespace folha
