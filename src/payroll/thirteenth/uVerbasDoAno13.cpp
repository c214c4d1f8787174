/*
 * Turns the configured pay item rows of a year into items of a calculation, each with the months
 * it counts toward the 13th salary. Seleciona reads the layers, Adiciona walks them for the
 * calculation's current employee and Libera drops them; Adiciona does nothing before a Seleciona.
 * For each layer, AdicionaVerbasDoAno13 goes over the rows of the key twice, first to clear the
 * months of listed items and then to add them up. The layers write to the same FVerbas, so their
 * order decides whose values remain. DiaUtilAte13 stands apart and moves a date back to a working
 * day.
 */
#include "payroll/thirteenth/uVerbasDoAno13.h"

#include "engine/uIntCalc.h"
#include "foundation/uVerbasSimCustoDBMGR.h"
#include "foundation/uVerbasSimEmpDBMGR.h"
#include "foundation/uVerbasSimFucDBMGR.h"
#include "foundation/uVerbasSimSindDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uFeriadosMGR.h"

#include <algorithm>

namespace folha {

namespace {

//! A configuration column that holds a value other than 0 (an unset year, month or day).
int Coluna(TDAOFactory &prDAO, const char *prColuna) {
    // A column the layer does not have reads as 0, the same as an unset one, so layers with
    // different columns can share this code. Callers test for > 0 before using the value.
    return prDAO.FindField(prColuna) < 0 ? 0 : prDAO.FN(prColuna).AsInteger();
}

std::string ColunaTexto(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) < 0 ? std::string() : prDAO.FN(prColuna).AsString();
}

//! A day of a month, a day beyond the month's length being its last day.
TDateTime Dia(int prAno, int prMes, int prDia) {
    // Day 31 of April becomes 30 and day 0 becomes 1, so callers may pass 31 to mean the end of
    // whatever month it is.
    return TDateTime::EncodeDate(prAno, prMes, std::clamp(prDia, 1, DaysInMonth(prAno, prMes)));
}

// Numbers months without a break across years: March 2024 is 2024 * 12 + 2 = 24290. MesesDoAno13
// turns it back with / 12 and % 12 + 1.
int IndiceMes(TDateTime prData) { return prData.Year() * 12 + prData.Month() - 1; }

//! The salary classes count the months of their configured references, not of the dates.
bool ClasseSalario(TDAOFactory &prDAO) {
    const std::string classe = Trim(ColunaTexto(prDAO, "BDCLAVER"));
    return classe == "0.002.0.0.001" || classe == "0.002.0.1.001" || classe == "0.002.0.2.001";
}

// Whole months are counted here, without the 15-day rule: with only a start year, an admission on
// 20 March gives 12 - 3 + 1 = 10, while MesesDoAno13 would drop March and give 9. prContados, the
// count by that rule, is returned only when the row has neither year.
int MesesDaClasseSalario(TDAOFactory &prDAO, TDateTime prAdmissao, int prAnoFim, int prContados) {
    const int anoIni = Coluna(prDAO, "BDANOINI"), anoFim = Coluna(prDAO, "BDANOFIM");
    const int mesIni = Coluna(prDAO, "BDMESINI"), mesFim = Coluna(prDAO, "BDMESFIM");
    // A missing month widens the reference to the whole year: 2024 alone gives 202401 as the start
    // and 202412 as the end.
    const int refIni = anoIni * 100 + (mesIni > 0 ? mesIni : 1);
    const int refFim = anoFim * 100 + (mesFim > 0 ? mesFim : 12);
    const bool admitidoNoAno = prAdmissao.Year() == prAnoFim;
    if (anoIni > 0 && anoFim > 0)
        return TDateTime_JOV::GetMesesReferenciaIni_para_RefFim(refIni, refFim);
    if (anoIni > 0)
        return admitidoNoAno ? 12 - prAdmissao.Month() + 1 : 12;
    if (anoFim > 0)
        return TDateTime_JOV::GetMesesReferenciaIni_para_RefFim(
            admitidoNoAno ? prAdmissao.Referencia() : anoFim * 100 + 1, refFim);
    return prContados;
}

int MesFimPadrao(TCalculo &prCalculo, TFimDoAno13 prFim) {
    const int mesReferencia = prCalculo.FReferencia % 100;
    switch (prFim) {
    case TFimDoAno13::MesDaReferencia:
        return mesReferencia;
    case TFimDoAno13::MesDaReferenciaApos1701:
        // The comparison is strict. An admission on 17 January leaves 31 - 17 + 1 = 15 days, so
        // January still counts and the row runs to December; one on 18 January leaves 14 and ends
        // at the reference month.
        return prCalculo.GetDATAADMCOL() > TDateTime::EncodeDate(prCalculo.FReferencia / 100, 1, 17) ? mesReferencia
                                                                                                     : 12;
    case TFimDoAno13::Dezembro:
        break;
    }
    return 12;
}

//! The period a row covers in the calculation's year, clipped to the admission and to the year.
void PeriodoDaLinha(TCalculo &prCalculo, TDAOFactory &prDAO, TFimDoAno13 prFim, TDateTime &prIni,
                    TDateTime &prFimData) {
    const int ano = prCalculo.FReferencia / 100;
    const int diaIni = Coluna(prDAO, "BDDIAINI"), mesIni = Coluna(prDAO, "BDMESINI"),
              anoIni = Coluna(prDAO, "BDANOINI");
    const int diaFim = Coluna(prDAO, "BDDIAFIM"), mesFim = Coluna(prDAO, "BDMESFIM"),
              anoFim = Coluna(prDAO, "BDANOFIM");
    // Parts the row leaves unset fall back to 1 January of the calculation's year, so a row with
    // only start month 5 begins on 1 May.
    prIni = Dia(anoIni > 0 ? anoIni : ano, mesIni > 0 ? mesIni : 1, diaIni > 0 ? diaIni : 1);
    const int anoF = anoFim > 0 ? anoFim : ano, mesF = mesFim > 0 ? mesFim : MesFimPadrao(prCalculo, prFim);
    // Without an end day the row runs to the end of its end month.
    prFimData = Dia(anoF, mesF, diaFim > 0 ? diaFim : 31);
    const TDateTime admissao = prCalculo.GetDATAADMCOL();
    if (!admissao.IsNull() && admissao > prIni)
        prIni = admissao;
    // The start is only ever moved later and the end only earlier. A row that ended in March for
    // someone admitted in June, or one that lies in another year, is left with its start after its
    // end, which MesesDoAno13 counts as 0.
    prIni = std::max(prIni, TDateTime::EncodeDate(ano, 1, 1));
    prFimData = std::min(prFimData, TDateTime::EncodeDate(ano, 12, 31));
}

//! A layer row touches the window (the same test as the layers' own selection).
bool LinhaNaJanela(TDAOFactory &prDAO, const TJanelaAno13 *prJanela) {
    if (!prJanela || prDAO.FindField("BDDATAINI") < 0 || prDAO.FindField("BDDATAFIM") < 0)
        return true;
    // Both ends are inclusive: a row that shares a single day with the window is kept.
    return prDAO.FN("BDDATAINI").AsInteger() <= prJanela->Fim && prDAO.FN("BDDATAFIM").AsInteger() >= prJanela->Ini;
}

//! Calls prLinha for each row of the layer under the key (BDDATAINI only orders the rows of a key).
template <class F>
void ParaCadaLinhaDaChave(TDAOFactory &prDAO, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                          F &&prLinha) {
    // The key columns are prIndexFields without BDDATAINI: "BDCODEMP;BDCODCOL;BDDATAINI" takes two
    // values in prChave. If the counts differ, nothing is walked and no error is raised.
    std::vector<std::string> colunas;
    for (const std::string &c : SplitString(prIndexFields, ';'))
        if (!SameText(c, "BDDATAINI"))
            colunas.push_back(c);
    std::string chave;
    for (const std::string &c : colunas)
        chave += (chave.empty() ? "" : ";") + c;
    if (colunas.size() != prChave.size() || !prDAO.SearchNearest(chave, prChave))
        return;
    for (; !prDAO.Eof(); prDAO.Next()) {
        // The walk ends at the first row of another key, so the rows of one key must be adjacent
        // in the set's order. Key values are compared as integers.
        for (size_t i = 0; i < colunas.size(); ++i)
            if (prDAO.FN(colunas[i]).AsInteger() != prChave[i].AsInteger())
                return;
        // A return inside the callback skips only that row. The callback reads the current row of
        // prDAO and must leave the position alone, since the loop advances it.
        prLinha();
    }
}

} // namespace

// From 10 March to 20 June the result is 4: March holds 31 - 10 + 1 = 22 days, April and May count
// whole, and June reaches day 20.
int MesesDoAno13(TDateTime prIni, TDateTime prFim) {
    if (prIni.IsNull() || prFim.IsNull() || prFim < prIni)
        return 0;
    const int primeiro = IndiceMes(prIni), ultimo = IndiceMes(prFim);
    int meses = 0;
    for (int m = primeiro; m <= ultimo; ++m) {
        const int ano = m / 12, mes = m % 12 + 1;
        if (m == primeiro) // also when the period begins and ends in one month
            meses += DaysInMonth(ano, mes) - prIni.Day() + 1 >= 15 ? 1 : 0;
        else if (m == ultimo)
            meses += prFim.Day() >= 15 ? 1 : 0;
        else
            ++meses;
    }
    return meses;
}

void AdicionaVerbasDoAno13(TCalculo &prCalculo, TOrVerba prOrVerba, const std::string &prIndexFields,
                           const std::vector<Variant> &prChave, TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool merge,
                           TFimDoAno13 prFim, const TJanelaAno13 *prJanela) {
    if (!prDAO || !prVerbas || prDAO->IsEmpty() || prCalculo.FReferencia <= 0)
        return;
    // Several rows of one item add their months: the item starts again from none.
    ParaCadaLinhaDaChave(*prDAO, prIndexFields, prChave, [&] {
        // This must be the same window test as in the second pass; otherwise an item whose rows
        // all lie outside the window would lose the months an earlier layer gave it. Clearing
        // needs a pass of its own, because doing it while adding would wipe the months of the
        // item's previous row.
        if (!LinhaNaJanela(*prDAO, prJanela))
            return;
        if (TVerbaCalc *v = prVerbas->GetVerba(prDAO->FN("BDCODVER").AsInteger()))
            v->wPropAno = Currency();
    });
    ParaCadaLinhaDaChave(*prDAO, prIndexFields, prChave, [&] {
        if (!LinhaNaJanela(*prDAO, prJanela))
            return;
        const int codigo = prDAO->FN("BDCODVER").AsInteger();
        TVerbaCalc *v = merge ? prVerbas->GetVerba(codigo) : nullptr;
        if (!v)
            v = prVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrVerba, "");
        // A frozen item keeps what was typed for the whole year.
        if (v->GetAlteradaManualmente()) {
            v->wProp = 12;
            return;
        }
        TDateTime ini, fim;
        PeriodoDaLinha(prCalculo, *prDAO, prFim, ini, fim);
        int meses = MesesDoAno13(ini, fim);
        // The class count replaces the one by days, but it comes second because it falls back on
        // that value. fim is already clipped, so its year is never after the calculation's.
        if (ClasseSalario(*prDAO))
            meses = MesesDaClasseSalario(*prDAO, prCalculo.GetDATAADMCOL(), fim.Year(), meses);
        v->wOrVerba = prOrVerba;
        // Rows for January to April and September to December give 4 + 4 = 8; overlapping rows
        // stop at 12.
        v->wPropAno = std::min(v->wPropAno + Currency::FromUnits(meses), Currency::FromUnits(12));
        // Only the months add up: with several rows, the item keeps the period of the last one
        // walked.
        v->wDataIniInt = ini.YYYYMMDD();
        v->wDataFimInt = fim.YYYYMMDD();
        if (merge) {
            v->AplicaFormulasDaInclusao(ColunaTexto(*prDAO, "BDFORMULAREFAUX"), ColunaTexto(*prDAO, "BDFORMULAREF"),
                                        ColunaTexto(*prDAO, "BDFORMULAVAL"));
        } else {
            // The choice depends on the column being there, not on its content: a blank
            // BDFORMULAREF stays blank and does not fall back on BDDESCCOND.
            v->wFormRef = prDAO->FindField("BDFORMULAREF") >= 0 ? ColunaTexto(*prDAO, "BDFORMULAREF")
                                                                : ColunaTexto(*prDAO, "BDDESCCOND");
            v->SetwFormVal(ColunaTexto(*prDAO, "BDFORMULAVAL"));
            v->wFeriasVNao = tabela::TextoParaBool(ColunaTexto(*prDAO, "BDFERIASVN"));
            v->w13VNao = tabela::TextoParaBool(ColunaTexto(*prDAO, "BD13VN"));
        }
    });
}

TCamadasDoAno13::TCamadasDoAno13(bool prComCentroDeCusto) : FComCentroDeCusto(prComCentroDeCusto) {}

// Defined here rather than in the header because the unique_ptr members need their complete types
// to delete them.
TCamadasDoAno13::~TCamadasDoAno13() = default;

// Each call replaces the sets of the previous one. The layers are narrowed only as far as their
// keys allow: by company and employee, by company alone, or, for the union, by neither; Adiciona
// then finds the employee's rows by key.
void TCamadasDoAno13::Seleciona(const std::string &prCondEmp, const std::string &prCondCol, int prAno) {
    const int ini = TDateTime_JOV::GetParseToInt(TDateTime::EncodeDate(prAno, 1, 1));
    const int fim = TDateTime_JOV::GetParseToInt(TDateTime::EncodeDate(prAno, 12, 31));
    FDAOTVSCOLAnt.reset(TVerbasSimColMGR::CreateMgr(nullptr, false));
    FDAOTVSCOLAnt->SelectCalc2(prCondEmp, prCondCol, ini, fim);
    FDAOTVSEMPAnt.reset(TVerbasSimEmpMGR::CreateMgr(nullptr, false));
    FDAOTVSEMPAnt->SelectCalc(prCondEmp, "", ini, fim);
    FDAOTVSSINDAnt.reset(TVerbasSimSindMGR::CreateMgr(nullptr, false));
    FDAOTVSSINDAnt->SelectCalc("", "", ini, fim);
    FDAOTVSFUCAnt.reset(TVerbasSimFucMGR::CreateMgr(nullptr, false));
    FDAOTVSFUCAnt->SelectCalc(prCondEmp, "", ini, fim);
    if (FComCentroDeCusto) {
        FDAOTVSCCAnt.reset(TVerbasSimCustoMGR::CreateMgr(nullptr, false));
        FDAOTVSCCAnt->SelectCalc(prCondEmp, prCondCol, ini, fim);
    }
}

TJanelaAno13 TCamadasDoAno13::Janela(TCalculo &prCalculo) {
    const int ano = prCalculo.FReferencia / 100;
    TJanelaAno13 j;
    // The bounds are plain YYYYMMDD numbers: for 2024 the floor is 2024 * 10000 + 101 = 20240101,
    // and an admission on 15 March raises it to 20240315.
    j.Ini = std::max(prCalculo.GetDATAADMCOL().YYYYMMDD(), ano * 10000 + 101);
    j.Fim = prCalculo.GetDemitidoNoMes() ? prCalculo.GetDataRescisao().YYYYMMDD() : ano * 10000 + 1231;
    return j;
}

void TCamadasDoAno13::Adiciona(TCalculo &prCalculo, TFimDoAno13 prFim) {
    // The employee layer stands for all of them, as Seleciona and Libera set and clear the layers
    // together.
    if (!FDAOTVSCOLAnt)
        return;
    const TJanelaAno13 janela = Janela(prCalculo);
    const Variant emp(prCalculo.GetCODEMP()), col(prCalculo.GetCODCOL());
    TVerbasCalc *&verbas = prCalculo.FVerbas;
    AdicionaVerbasDoAno13(prCalculo, TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI",
                          {Variant(prCalculo.GetCodSindicato())}, FDAOTVSSINDAnt.get(), verbas, true, prFim, &janela);
    AdicionaVerbasDoAno13(prCalculo, TOrVerba::tovEmp, "BDCODEMP;BDDATAINI", {emp}, FDAOTVSEMPAnt.get(), verbas, true,
                          prFim, &janela);
    // Without the cost-centre layer the pointer is null and AdicionaVerbasDoAno13 returns at once.
    AdicionaVerbasDoAno13(prCalculo, TOrVerba::tovCC, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCCAnt.get(),
                          verbas, true, prFim, &janela);
    AdicionaVerbasDoAno13(prCalculo, TOrVerba::tovFuc, "BDCODPLAFUC;BDCODTFUC;BDDATAINI",
                          {Variant(prCalculo.GetCodPlanoFuncao()), Variant(prCalculo.GetCodFuncao())},
                          FDAOTVSFUCAnt.get(), verbas, true, prFim, &janela);
    // The employee layer has to stay last to prevail. Its months replace those of the layers
    // before it instead of adding to them: 12 from the union and 4 from the employee's own row
    // leave 4.
    AdicionaVerbasDoAno13(prCalculo, TOrVerba::tovCol, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCOLAnt.get(),
                          verbas, true, prFim, &janela);
}

void TCamadasDoAno13::Libera() {
    FDAOTVSCOLAnt.reset();
    FDAOTVSEMPAnt.reset();
    FDAOTVSSINDAnt.reset();
    FDAOTVSFUCAnt.reset();
    FDAOTVSCCAnt.reset();
}

TDateTime DiaUtilAte13(TCalculo &prCalculo, TDateTime prData, std::unique_ptr<TFeriadosMGR> &prFeriados) {
    // The interpreter answers the holidays with its own calendar; a calculation not yet selected has
    // none and reads the calendar itself.
    TParserFormulaRH *parser = prCalculo.GetIntCalc();
    // Without an interpreter this block guarantees that prFeriados is set before the lambda below
    // uses it. The caller owns the calendar, so passing the same pointer again avoids another
    // read.
    if (!parser && !prFeriados) {
        prFeriados.reset(TFeriadosMGR::CreateMgr(nullptr));
        prFeriados->SelectFer();
    }
    const int sindicato = prCalculo.GetCodSindicato(), empresa = prCalculo.GetCODEMP();
    auto feriado = [&](TDateTime d) {
        return parser ? parser->IsFeriado(d, empresa, sindicato) : prFeriados->EhFeriadoEmpresa(d, empresa, sindicato);
    };
    TDateTime d = prData;
    // A date that is already a working day comes back unchanged; Sunday 20 December 2020 goes to
    // Friday the 18th unless that is a holiday. The limit of 366 steps keeps the loop finite even
    // if every day were reported as a holiday.
    for (int passos = 0; passos < 366; ++passos, d = d - 1) {
        const int semana = GetDiaDaSemana(d);
        if (semana != 1 && semana != 7 && !feriado(d))
            break;
    }
    return d;
}

} // namespace folha
