// The end of an employee's normal payroll and its storage: the item detail rows, the hand-over of the
// results to the record manager, and the batch commit, which writes the batch's rows and accounting
// entries in one transaction only when the accounting balances.
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "foundation/uCalcPeriodos.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uHistFNDBMGR.h"
#include "payroll/normal/uLinhaDetalhe.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "payroll/uDetalheCalculo.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uListaFormulaCalc.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <vector>

namespace folha {

namespace {

// The column is looked up before it is read, so a query without it and a row with a null both give
// 0. A caller therefore can't tell a missing value from a stored zero. Valor and TextoDe follow
// the same pattern with a zero amount and an empty text.
int Inteiro(TDAOFactory &prDados, const char *prCampo) {
    return prDados.FindField(prCampo) >= 0 && !prDados.FN(prCampo).IsNull() ? prDados.FN(prCampo).AsInteger() : 0;
}
Currency Valor(TDAOFactory &prDados, const char *prCampo) {
    return prDados.FindField(prCampo) >= 0 && !prDados.FN(prCampo).IsNull() ? prDados.FN(prCampo).AsCurrency()
                                                                            : Currency();
}
std::string TextoDe(TDAOFactory &prDados, const char *prCampo) {
    return prDados.FindField(prCampo) >= 0 && !prDados.FN(prCampo).IsNull() ? prDados.FN(prCampo).AsString() : "";
}
// Goes through TextoDe, so a missing or null flag is judged by TextoParaBool as an empty text,
// like a stored empty one.
bool Marcado(TDAOFactory &prDados, const char *prCampo) { return tabela::TextoParaBool(TextoDe(prDados, prCampo)); }

//! An instalment row of the employee (instalment plans and payroll loans).
struct TParcelaDetalhe {
    // CodParc and Parcela together identify an instalment, CodVer is the payroll item it is
    // discounted under, and RefPI is its month in the same form as FReferencia (202403 for March
    // 2024), because the two are compared directly.
    int CodVer = 0, CodParc = 0, Parcela = 0, RefPI = 0;
    bool Consignado = false; //!< payroll-deductible loan
    Currency Valor;
    std::string Contrato;
};

// Returns the rows of every month, in the order the table yields them. Callers filter by RefPI
// themselves, and GetValorParcelaCredTrab depends on this order to share out the loan amounts, so
// sorting here would change which instalment is paid from which source.
std::vector<TParcelaDetalhe> ParcelasDoColaborador(TDAOFactory *prParc, int prEmp, int prCol) {
    std::vector<TParcelaDetalhe> r;
    ParaCadaLinhaDoColaborador(prParc, prEmp, prCol, [&](TDAOFactory &d) {
        // The braces fill TParcelaDetalhe by position, so this list must keep the order in which
        // the struct declares its fields. The four leading integers could be swapped without any
        // compile error.
        r.push_back({Inteiro(d, "BDCODVER"), Inteiro(d, "BDCODPARC"), Inteiro(d, "BDPARCELAPI"), Inteiro(d, "BDREFPI"),
                     Marcado(d, "BDECONSIGNADO"), Valor(d, "BDVALORPI"), TextoDe(d, "BDCONTRATOPAR")});
    });
    return r;
}

//! A vacation item of the reference month.
struct TLinhaFerias {
    // CodVer is the item as the vacation knows it, which DetalhaFerias translates into a payroll
    // item. IniPerAquis is the start of the vesting period and separates rows of the same item.
    int CodVer = 0, CodFe = 0;
    TDateTime IniPerAquis;
    std::string ClaVer;
    Currency Ref, RefAux, Valor;
    bool IgnRef = false, IgnVal = false;
};

std::vector<TLinhaFerias> FeriasDoMes(TDAOFactory *prFerias, int prEmp, int prCol, int prRef) {
    std::vector<TLinhaFerias> r;
    ParaCadaLinhaDoColaborador(prFerias, prEmp, prCol, [&](TDAOFactory &d) {
        // The query may hold other months, and a row of another reference month is skipped before
        // anything else is read from it.
        if (Inteiro(d, "BDREFFE") != prRef)
            return;
        // A missing or null start date goes on as 0. The passage through the YYYYMMDD number also
        // keeps just the day, so rows of one period give the same text in the key used by
        // DetalhaFerias.
        const int inicio = d.FindField("BDINIPERAQUISFE") >= 0 && !d.FN("BDINIPERAQUISFE").IsNull()
                               ? d.FN("BDINIPERAQUISFE").AsDateTime().YYYYMMDD()
                               : 0;
        r.push_back({Inteiro(d, "BDCODVER"), Inteiro(d, "BDCODFE"), TDateTime::FromYYYYMMDD(inicio),
                     TextoDe(d, "BDCLAVER"), Valor(d, "BDREFVRFE"), Valor(d, "BDREFAUXVRFE"), Valor(d, "BDVALVRFE"),
                     Marcado(d, "BDIGNREFVRFE"), Marcado(d, "BDIGNVALVRFE")});
    });
    return r;
}

//! The largest line number of the detail lines of an item of the employee; -1 when there is none.
int MaiorItemDetalhe(TDAOFactory &prDetalhe, int prEmp, int prCol, int prRef, int prCodVer) {
    int maior = -1;
    // The scan moves the table's own cursor over all rows, so the record number is kept here and
    // put back at the end. Without it the caller would be left at the end of the table.
    const int posicao = prDetalhe.GetRecNo();
    for (prDetalhe.First(); !prDetalhe.Eof(); prDetalhe.Next())
        if (prDetalhe.FN("BDCODEMP").AsInteger() == prEmp && prDetalhe.FN("BDCODCOL").AsInteger() == prCol &&
            prDetalhe.FN("BDREFFN").AsInteger() == prRef && prDetalhe.FN("BDCODVER").AsInteger() == prCodVer)
            maior = std::max(maior, prDetalhe.FN("BDITEM").AsInteger());
    prDetalhe.SetRecNo(posicao);
    return maior;
}

// An empty contract gives an empty detail text instead of a label with no number after it.
std::string TextoContrato(const std::string &prContrato) {
    return prContrato.empty() ? std::string() : "Contrato N° " + prContrato;
}

//! The number a text of digits reads as; 0 when it is none or does not fit 32 bits.
int InteiroOuZero(const std::string &prTexto) {
    // The whole text must be consumed, so "12a" and an empty text both give 0. For example
    // "202401157" reads as 202401157, while "20240115123" is above 2147483647 and gives 0.
    int r = 0;
    const auto [fim, erro] = std::from_chars(prTexto.data(), prTexto.data() + prTexto.size(), r);
    return erro == std::errc() && fim == prTexto.data() + prTexto.size() ? r : 0;
}

//! The items of a kind of vacation at termination (two-level classifications from De up to, not
//! including, Ate) and the formula name of its days.
struct TFaixaFeriasRescisao {
    const char *De, *Ate, *Formula;
};

// Any kind other than double or overdue falls to the proportional range. The table is static, so
// the reference returned stays valid for the caller.
const TFaixaFeriasRescisao &FaixaFeriasRescisao(TTipoFerias prTipo) {
    static const TFaixaFeriasRescisao proporcionais{"7.010", "7.020", "DIASFERRESCPROP"},
        vencidas{"7.030", "7.032", "DIASFERRESCVENC"}, dobro{"7.032", "7.050", "DIASFERRESCDOB"};
    return prTipo == TTipoFerias::tfDobro ? dobro : prTipo == TTipoFerias::tfVencidas ? vencidas : proporcionais;
}

//! Vacation days at termination of a kind: the net days of the periods of that kind that are not lost.
Currency DiasFeriasRescisao(const TListPerAqui &prPeriodos, TTipoFerias prTipo) {
    Currency dias;
    for (int i = 0; i < prPeriodos.Count(); ++i) {
        const TPerAqui &p = prPeriodos.GetPerAquis(i);
        // Lost periods are left out here because DetalhaFeriasRescisao writes no line for them.
        // Counting their days in this total would make the shares of the other periods too small.
        if (p.FTipoFerias == prTipo && p.FSituacaoFerias != TSituacaoFerias::tsfPerdaPeriodo)
            dias += p.DiasLiquidoFerias();
    }
    return dias;
}

//! Frees a list of statements and copies its lines into another.
void Junta(TListaScript &prDestino, std::unique_ptr<TListaScript> prOrigem) {
    // The parameter takes ownership, so the source list is freed on return, and a null list simply
    // adds nothing.
    if (prOrigem)
        prDestino.AddAll(*prOrigem);
}

} // namespace

// --- detail rows ------------------------------------------------------------------------------------

void TCalculo_FolhaNormal::MontaStruDetalhe() {
    // Builds a new, empty table and puts it in place of the old one. RollbackCalculo relies on
    // this to drop the detail rows of a finished or failed batch, so a pointer to the previous
    // table must not be kept across the call.
    auto colunas = detalhe_calculo::Colunas();
    detalhe_calculo::InsereDepois(colunas, "BDITEM", {{"BDCODCONTTI", VarType::Integer, 0}});
    // The flag columns become text, which is why the detail lines pass flags such as BDIGNREFV
    // through TextoLinhaDetalhe.
    detalhe_calculo::FlagsComoTexto(colunas);
    for (const char *formula : {"BDFORMREFAUXVER", "BDFORMREFVER", "BDFORMVALVER"})
        detalhe_calculo::Troca(colunas, {formula, VarType::Text, 1000});
    colunas.push_back({"BDINFAUX", VarType::Text, 200});
    colunas.push_back({"BDNIVELDET", VarType::Integer, 0});
    FDAODetalhe = detalhe_calculo::CriaEstrutura(colunas);
}

// Runs once the items of the employee are calculated and turns them into detail rows. One line
// counter is passed by reference through the steps, so their order decides the line numbers. When
// prContinuaCalculo is false the first group of steps is skipped, but the health-plan and alimony
// lines are still written for an employee who is not split.
void TCalculo_FolhaNormal::AfterCalcula(bool prContinuaCalculo) {
    if (!FDAODetalhe)
        MontaStruDetalhe();
    if (!FVerbasAux)
        FVerbasAux = std::make_unique<TVerbasCalc>(nullptr, FDAOVerbaEmp);
    // The auxiliary list holds the running sums of the termination vacation shares. It must be
    // emptied for each employee, or the last period would subtract amounts that belong to the
    // previous one.
    FVerbasAux->Clear();
    // Reset here because DetalhaFerias sets it to write the loan lines just once per employee.
    FParcelasDetalhadasFerias = false;
    int linha = 0;
    if (prContinuaCalculo) {
        LimpaVerbasZeradas();
        DetalhaFerias(linha);
        DetalhaFeriasRescisao(linha);
        DetalhaParcelamentos(linha);
        DetalhaFolhasComplementares(linha);
        LimpaVerbasZeradas();
    }

    // The employee paid per service taker is stored by the split, with its own detail rows.
    if (FRateio && FRateio->ExisteRateiro(GetCODEMP(), GetCODCOL(), FReferencia)) {
        // The split is given this calculation and the method ends early, so the health-plan and
        // alimony lines below are not added by this path. The vacation, instalment and
        // complementary lines above are already in the table by then.
        SetRateioFolhaTomador(this);
        TCalculo::AfterCalcula(prContinuaCalculo);
        return;
    }
    // Clears the link a previously split employee may have left.
    SetRateioFolhaTomador(nullptr);
    DetalhaPlanoSaude(linha);
    DetalhaPensao(linha);
    TCalculo::AfterCalcula(prContinuaCalculo);
}

TCalculo_FolhaNormal::TConsignadoDisponivel TCalculo_FolhaNormal::ConsignadoDisponivel() {
    // The values fill the struct by position: vacation, advance, normal payroll.
    // GetValorParcelaCredTrab consumes them in that same order.
    return {SomaVerbasConsignadoDemonstrativoFerias(), SomaVerbasConsignadoAsSalFolha(),
            SomaVerbasConsignadoFolNormal()};
}

// Tells how much of one instalment was discounted in each of the three places. Every call starts
// again from the full amounts and replays the instalments up to the one asked for, so nothing is
// stored and the answer does not depend on which instalment was asked for before. If the
// instalment is not found, the result is all zeros.
TRetornoDetalheCreditoTrab TCalculo_FolhaNormal::GetValorParcelaCredTrab(int prParcela, int prParcelamento) {
    TRetornoDetalheCreditoTrab r{};
    // With 100 in vacation, 50 in the advance and 200 in the payroll, an instalment of 120 takes
    // 100 from the vacation and 20 from the advance. A following one of 80 takes the remaining 30
    // of the advance and 50 of the payroll.
    TConsignadoDisponivel livre = ConsignadoDisponivel();
    // The instalments of the month take the loan items in their order, vacation first, then the
    // advance, then the normal payroll; the one asked for keeps what is left to it.
    for (const TParcelaDetalhe &p : ParcelasDoColaborador(FDAOParc.get(), GetCODEMP(), GetCODCOL())) {
        // Must match the filter of the callers: an instalment skipped here but asked for there
        // would come back as zeros.
        if (!p.Consignado || p.RefPI != FReferencia)
            continue;
        const Currency v = p.Valor;
        Currency ferias, adiantamento, normal;
        if (livre.Ferias > Currency()) {
            ferias = std::min(v, livre.Ferias);
            livre.Ferias -= ferias;
        }
        // The advance opens only when the vacation amount is used up. If some vacation is left,
        // the instalment was covered by it in full and needs nothing more.
        if (livre.Adiantamento > Currency() && livre.Ferias <= Currency()) {
            adiantamento = std::min(v - ferias, livre.Adiantamento);
            livre.Adiantamento -= adiantamento;
        }
        // Both earlier sources must be empty. What this source cannot cover stays uncovered, so
        // the total may end below wValorTotalParcela: an instalment of 80 with only 30 left yields
        // 30.
        if (livre.Normal > Currency() && livre.Ferias <= Currency() && livre.Adiantamento <= Currency()) {
            normal = std::min(v - ferias - adiantamento, livre.Normal);
            livre.Normal -= normal;
        }
        // Instalments after the one asked for can't change its share, so the replay stops here.
        // Those before it had to be processed because they used up part of the amounts.
        if (p.CodParc == prParcelamento && p.Parcela == prParcela) {
            r.wValorFerias = ferias;
            r.wValorAdiantamento = adiantamento;
            r.wValorFolhaNormal = normal;
            r.wValorTotalParcela = v;
            break;
        }
    }
    // The sum of the parts really discounted, as opposed to wValorTotalParcela, which is the
    // instalment's nominal value.
    r.wValorTotal = r.wValorFerias + r.wValorAdiantamento + r.wValorFolhaNormal;
    return r;
}

bool TCalculo_FolhaNormal::RefHorasEmpresa() {
    // Each test guards the next one, so a company table that is not loaded, has no rows or lacks
    // the column reads as false.
    return FDAOEMP && !FDAOEMP->IsEmpty() && FDAOEMP->FindField("BDREFHOREMP") >= 0 && FDAOEMP->GetRefHorEmp();
}

TVerbaCalc *TCalculo_FolhaNormal::VerbaDoDetalhe(int prCodigo) {
    // A code outside the employee's list (a mirror, a rounding item) takes its register data from a
    // scratch item of the auxiliary list's register.
    if (TVerbaCalc *v = FVerbas->GetVerba(prCodigo))
        return v;
    // A list of its own, created on first use and kept. Adding the item to FVerbas would put it
    // into the employee's payroll, and FVerbasAux is no alternative because it is cleared per
    // employee and carries running sums.
    if (!FVerbasRegistro)
        FVerbasRegistro = std::make_unique<TVerbasCalc>(nullptr, FDAOVerbaEmp);
    // A code already added by an earlier call is reused, so the scratch list holds it once.
    if (TVerbaCalc *v = FVerbasRegistro->GetVerba(prCodigo))
        return v;
    return FVerbasRegistro->AddVerba(prCodigo, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
}

// Writes one line per vacation period and payroll item, with the vacation's own reference and
// value instead of the payroll's. Every vacation row is tried against every payroll item, since
// GetVerbaEspelho needs both codes to find the payroll item that mirrors the vacation one.
void TCalculo_FolhaNormal::DetalhaFerias(int &prLinha) {
    const int emp = GetCODEMP(), col = GetCODCOL();
    const std::vector<TLinhaFerias> ferias = FeriasDoMes(FDAOVerbaRFe.get(), emp, col, FReferencia);
    // Leaves before the index is changed, so the restore at the end of the method is not needed on
    // this path.
    if (ferias.empty())
        return;
    const bool refHoras = RefHorasEmpresa();
    FDAODetalhe->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFN;BDCODVER");
    // Keys are the period's start date and the payroll item code. Several payroll items may lead
    // to the same code, and without the set each of them would repeat the line.
    std::set<std::string> detalhadas;
    for (const TLinhaFerias &f : ferias) {
        const std::string inicio = GetParseToStr(f.IniPerAquis, TTypeFormatoData::DDMMYYYY_SEP);
        for (int i = 0; i < FVerbas->Count(); ++i) {
            int codigo = GetVerbaEspelho(f.CodVer, FVerbas->GetItem(i)->wVerba);
            // The two rounding classes have no mirror and map to fixed items chosen by the first
            // seven characters of the classification. That result is the same for every payroll
            // item in the loop, so the set below is what keeps it to one line.
            if (codigo == 0) {
                const std::string classe = f.ClaVer.substr(0, 7);
                codigo = classe == "9.001.0"   ? GetVerbaArredDescFerFol()
                         : classe == "9.001.1" ? GetVerbaArredProvFerFol()
                                               : 0;
            }
            // The zero test comes first, so an unmapped row never enters the set. The insertion
            // both tests and records the pair; for a repeated pair the first row is the one that
            // counts.
            if (codigo == 0 || !detalhadas.insert(inicio + "." + std::to_string(codigo)).second)
                continue;
            const int maior = MaiorItemDetalhe(*FDAODetalhe, emp, col, FReferencia, codigo);
            // An item without lines starts at 0; otherwise the number passes both the counter and
            // the item's largest line. With the counter at 3 and a largest line of 5, the new line
            // is 6.
            prLinha = maior < 0 ? 0 : std::max(prLinha, maior) + 1;
            const TVerbaCalc &verba = *VerbaDoDetalhe(codigo);
            TLinhaDetalhe(*FDAODetalhe, verba, emp, col, FReferencia, refHoras)
                .SemFormulas()
                .Set("BDITEM", Variant(prLinha))
                .Set("BDREFV", Variant(f.Ref))
                .Set("BDREFAUXV", Variant(f.RefAux))
                .Set("BDVALV", Variant(f.Valor))
                .Set("BDIGNREFV", Variant(TextoLinhaDetalhe(f.IgnRef)))
                .Set("BDIGNVALV", Variant(TextoLinhaDetalhe(f.IgnVal)))
                .Set("BDDETALHE", Variant("Cód. férias: " + std::to_string(f.CodFe) + ". Per. aquisitivo: " + inicio))
                .Set("BDTIPODET", Variant(1))
                .Set("BDORDEMDETALHE", Variant(f.IniPerAquis.YYYYMMDD()))
                .Set("BDNIVELDET", Variant(1))
                .Post();
            // The payroll loan discounted in the vacation is shown under the vacation's loan item,
            // once per employee.
            // Also for a payroll split among takers: the taker payroll stores each share's instalment
            // details from these rows.
            if (!verba.ClaVer("0.100.4.1") || FParcelasDetalhadasFerias)
                continue;
            for (const TParcelaDetalhe &p : ParcelasDoColaborador(FDAOParc.get(), emp, col)) {
                if (!p.Consignado || p.RefPI != FReferencia)
                    continue;
                // Set before the share is known, so an employee whose loans take nothing from the
                // vacation is not examined again under another item. The test on the flag stands
                // outside this loop, so the remaining instalments are still written.
                FParcelasDetalhadasFerias = true;
                const TRetornoDetalheCreditoTrab parte = GetValorParcelaCredTrab(p.Parcela, p.CodParc);
                // An instalment paid wholly in the advance or in the payroll gets no line under
                // the vacation; DetalhaParcelamentos shows those parts.
                if (parte.wValorFerias <= Currency())
                    continue;
                ++prLinha;
                // A second-level line, below the first-level line just posted for the same item.
                // Its order is the period's date followed by the plan code, so a period starting
                // on 20240115 with plan 7 gives 202401157. BDINFAUX identifies the instalment as
                // plan and number, for example "7.3".
                TLinhaDetalhe(*FDAODetalhe, verba, emp, col, FReferencia, refHoras)
                    .Set("BDITEM", Variant(prLinha))
                    .Set("BDREFV", Variant(0.0))
                    .Set("BDREFAUXV", Variant(0.0))
                    .Set("BDVALV", Variant(parte.wValorFerias))
                    .Set("BDDETALHE", Variant(TextoContrato(p.Contrato)))
                    .Set("BDTIPODET", Variant(10))
                    .Set("BDORDEMDETALHE",
                         Variant(InteiroOuZero(std::to_string(f.IniPerAquis.YYYYMMDD()) + std::to_string(p.CodParc))))
                    .Set("BDNIVELDET", Variant(2))
                    .Set("BDINFAUX", Variant(std::to_string(p.CodParc) + "." + std::to_string(p.Parcela)))
                    .Post();
            }
        }
    }
    // The per-item index served this method alone; the steps that follow work with the rows
    // ordered by employee.
    FDAODetalhe->SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TCalculo_FolhaNormal::DetalhaFeriasRescisao(int &prLinha) {
    // Needs a termination in the month, or a notice period projected into it, and also the list of
    // vesting periods. Otherwise the counter is left as it was.
    if (!(DemitidoNoMes() || ProjecaoAvisoNoMes()) || !FLstPerAquisResc)
        return;
    FVerificouPerAquisResc = true;
    // Moves past the last vacation line, because the counter arrives holding a number already
    // used.
    ++prLinha;
    const int emp = GetCODEMP(), col = GetCODCOL();
    const bool refHoras = RefHorasEmpresa();
    const TListPerAqui &periodos = *FLstPerAquisResc;
    for (int p = 0; p < periodos.Count(); ++p) {
        const TPerAqui &periodo = periodos.GetPerAquis(p);
        // The same exclusion as in DiasFeriasRescisao, so the periods that receive lines are the
        // ones whose days form the divisor.
        if (periodo.FSituacaoFerias == TSituacaoFerias::tsfPerdaPeriodo)
            continue;
        const TFaixaFeriasRescisao &faixa = FaixaFeriasRescisao(periodo.FTipoFerias);
        const Currency diasTipo = DiasFeriasRescisao(periodos, periodo.FTipoFerias);
        const std::string texto =
            "Per. aquisitivo: " + GetParseToStr(periodo.FPerAquiIni, TTypeFormatoData::DDMMYYYY_SEP) + " até " +
            GetParseToStr(periodo.FPerAquiFim, TTypeFormatoData::DDMMYYYY_SEP);
        for (int i = 0; i < FVerbas->Count(); ++i) {
            const TVerbaCalc &verba = *FVerbas->GetItem(i);
            const std::string classe = verba.ClaVerNivel(2);
            // The bounds are compared as text, which gives numeric order because the second level
            // has a fixed three digits. "7.031" falls in the overdue range and "7.032" already
            // belongs to the double one.
            if (classe < faixa.De || classe >= faixa.Ate)
                continue;
            // The row stays open while the days and the share are worked out, and is posted once
            // its value is set at the end of the loop.
            TLinhaDetalhe linha(*FDAODetalhe, verba, emp, col, FReferencia, refHoras);
            linha.SemFormulas()
                .Set("BDITEM", Variant(prLinha))
                .Set("BDREFV", Variant(0.0))
                .Set("BDREFAUXV", Variant(0.0))
                .Set("BDDETALHE", Variant(texto))
                .Set("BDTIPODET", Variant(3))
                .Set("BDORDEMDETALHE", Variant(periodo.FPerAquiIni.YYYYMMDD()))
                .Set("BDNIVELDET", Variant(1));
            const Currency dias = periodo.DiasLiquidoFerias();
            // The days go to the reference whose formula uses the days of this kind of vacation,
            // with the auxiliary reference tried first. When neither formula names them, both
            // references stay at zero. The formula is put in upper case because the names in the
            // range table are.
            if (UpperCase(verba.GetFormRefAuxVer()).find(faixa.Formula) != std::string::npos)
                linha.Set("BDREFAUXV", Variant(dias));
            else if (UpperCase(verba.GetFormRefVer()).find(faixa.Formula) != std::string::npos)
                linha.Set("BDREFV", Variant(dias));
            // The periods share the item's value by their days; the last of its kind takes the rest,
            // so the lines add up to the item's value.
            TVerbaCalc *acumulado = FVerbasAux->GetVerba(verba.wVerba);
            // One running sum per item, created when the first period reaches it. Only the wValor
            // of this entry matters here.
            if (!acumulado)
                acumulado = FVerbasAux->AddVerba(verba.wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
            Currency parte;
            // An item of 1000.00 over three periods of 10 days gives 333.33, 333.33 and then
            // 1000.00 - 666.66 = 333.34. Rounding all three would lose a cent.
            if (periodos.UltimoPorTipo(p))
                parte = verba.wValor - acumulado->wValor;
            else {
                // A kind with no days at all would divide by zero. With a zero factor the earlier
                // periods get nothing and the last receives the whole value.
                const Currency fator = diasTipo.IsZero() ? Currency() : verba.wValor / diasTipo;
                parte = Arredonda(periodo.DiasLiquidoFerias() * fator, 2);
                // The last period does not add its own share, since no later period of its kind
                // will read the sum.
                acumulado->wValor += parte;
            }
            linha.Set("BDVALV", Variant(parte)).Post();
            ++prLinha;
        }
    }
}

// Writes the instalment lines in two passes: first under each instalment's own item, then the loan
// parts discounted in the advance, under the advance item. A loan divided between both therefore
// has two lines with the same BDINFAUX.
void TCalculo_FolhaNormal::DetalhaParcelamentos(int &prLinha) {
    ++prLinha;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // Also for a payroll split among takers: the taker payroll stores each share's instalment details
    // from these rows.
    const std::vector<TParcelaDetalhe> parcelas = ParcelasDoColaborador(FDAOParc.get(), emp, col);
    if (parcelas.empty())
        return;
    const bool refHoras = RefHorasEmpresa();
    // Captures the counter by reference and advances it after posting, so on return it already
    // points to the next free number. DetalhaFolhasComplementares starts from it without adding
    // one.
    auto linhaParcela = [&](const TVerbaCalc &verba, const TParcelaDetalhe &p, Currency valor) {
        TLinhaDetalhe(*FDAODetalhe, verba, emp, col, FReferencia, refHoras)
            .Set("BDITEM", Variant(prLinha))
            .Set("BDREFV", Variant(0.0))
            .Set("BDREFAUXV", Variant(0.0))
            .Set("BDVALV", Variant(valor))
            .Set("BDDETALHE", Variant(TextoContrato(p.Contrato)))
            .Set("BDTIPODET", Variant(10))
            .Set("BDORDEMDETALHE", Variant(p.CodParc))
            .Set("BDNIVELDET", Variant(1))
            .Set("BDINFAUX", Variant(std::to_string(p.CodParc) + "." + std::to_string(p.Parcela)))
            .Post();
        ++prLinha;
    };
    for (const TParcelaDetalhe &p : parcelas) {
        // An instalment of another month, or one whose item is not in this payroll, gets no line.
        const TVerbaCalc *verba = p.RefPI == FReferencia ? FVerbas->GetVerba(p.CodVer) : nullptr;
        if (!verba)
            continue;
        // Other instalment plans show their full value; just the loans are divided among vacation,
        // advance and payroll.
        Currency valor = p.Valor;
        if (p.Consignado) {
            // A loan discounted wholly in the vacation or in the advance has no line of its own here.
            const TRetornoDetalheCreditoTrab parte = GetValorParcelaCredTrab(p.Parcela, p.CodParc);
            // The second condition matters: when nothing was discounted anywhere, the total is
            // zero and the line is still written, with a zero value. It is left out only when
            // another place has taken the discount.
            if (parte.wValorFolhaNormal <= Currency() && parte.wValorTotal > Currency())
                continue;
            valor = parte.wValorFolhaNormal;
        }
        linhaParcela(*verba, p, valor);
    }
    // The part of the loans discounted in the salary advance paid with the payroll.
    const TVerbaCalc *adiantamento = nullptr;
    for (const char *classe : {"0.009.1.1", "0.009.1.2"})
        for (int i = 0; i < FVerbas->Count() && !adiantamento; ++i)
            if (FVerbas->GetItem(i)->ClaVer(classe))
                adiantamento = FVerbas->GetItem(i);
    if (!adiantamento)
        return;
    // Does not look at the instalment's own item, so the advance part is shown even when the first
    // pass skipped the instalment.
    for (const TParcelaDetalhe &p : parcelas) {
        if (!p.Consignado || p.RefPI != FReferencia)
            continue;
        const TRetornoDetalheCreditoTrab parte = GetValorParcelaCredTrab(p.Parcela, p.CodParc);
        if (parte.wValorAdiantamento > Currency())
            linhaParcela(*adiantamento, p, parte.wValorAdiantamento);
    }
}

void TCalculo_FolhaNormal::DetalhaFolhasComplementares(int &prLinha) {
    const TVerbaCalc *pagaNaFolha = nullptr;
    for (int i = 0; i < FVerbas->Count() && !pagaNaFolha; ++i)
        if (FVerbas->GetItem(i)->ClaVer("0.400.6"))
            pagaNaFolha = FVerbas->GetItem(i);
    // Only a payroll with the item of the complementary payrolls paid with it reads them.
    if (!pagaNaFolha)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    auto *comp = TFolhaComplementarMGR::CreateMgr(nullptr);
    // The member takes ownership of the manager and releases the one of an earlier employee; the
    // local pointer is just for access.
    FDAOCompPagaNaFN.reset(comp);
    comp->Select_RefVincFN("BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col), FReferencia);
    const bool refHoras = RefHorasEmpresa();
    for (comp->First(); !comp->Eof(); comp->Next()) {
        // The month of the complementary payroll, which can differ from FReferencia. The row is
        // filed under FReferencia, and this month appears in the text and in the order.
        const int ref = comp->FN("BDREFFN").AsInteger();
        const Currency liquido = comp->FN("BDLIQUIDO").AsCurrency();
        char competencia[16];
        // The reference is year times 100 plus month: 202403 gives 202403 % 100 = 3 and 202403 /
        // 100 = 2024, written as "03/2024".
        std::snprintf(competencia, sizeof competencia, "%02d/%04d", ref % 100, ref / 100);
        // The net value is repeated under every item of this classification, each on a line of its
        // own.
        for (int i = 0; i < FVerbas->Count(); ++i) {
            const TVerbaCalc &verba = *FVerbas->GetItem(i);
            if (!verba.ClaVer("0.400.6"))
                continue;
            TLinhaDetalhe(*FDAODetalhe, verba, comp->FN("BDCODEMP").AsInteger(), comp->FN("BDCODCOL").AsInteger(),
                          FReferencia, refHoras)
                .Set("BDITEM", Variant(prLinha))
                .Set("BDREFV", Variant(0.0))
                .Set("BDREFAUXV", Variant(0.0))
                .Set("BDVALV", Variant(liquido))
                .Set("BDDETALHE", Variant(std::string("Competência ") + competencia))
                .Set("BDTIPODET", Variant(9))
                .Set("BDORDEMDETALHE", Variant(ref))
                .Set("BDNIVELDET", Variant(1))
                .Post();
            ++prLinha;
        }
    }
}

void TCalculo_FolhaNormal::DetalhaPlanoSaude(int &prLinha) {
    // The health-plan lines are numbered from 1, and the alimony lines follow them.
    prLinha = 1;
    if (!FDAOConvSaude || FDAOConvSaude->IsEmpty())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // Without a company row the plan is 0, and the search below then looks for plan 0.
    const int plano = FDAOEMP && !FDAOEMP->IsEmpty() ? FDAOEMP->GetPlanoConvenioSaude() : 0;
    TDAOFactory &conv = *FDAOConvSaude;
    for (int i = 0; i < FVerbas->Count(); ++i) {
        const TVerbaCalc &verba = *FVerbas->GetItem(i);
        // Items with no value have nothing to divide. The classification only selects the fee
        // items; whether one is for the holder or the dependants is decided by the codes in each
        // plan row.
        if (verba.wValor.IsZero() || !(verba.ClaVer("0.030.1.0") || verba.ClaVer("0.420.0.2")))
            continue;
        // Places the cursor on the employee's first row of the plan. The search is repeated for
        // each fee item because the loop below moves the cursor on.
        if (!conv.SearchNearest("BDCODEMP;BDCODCOL;BDCODPLACONVSAU", {Variant(emp), Variant(col), Variant(plano)}))
            continue;
        // The fee item is the sum of the fees of those it pays for: the holder (when it is the holder's fee
        // item) and each dependant (when it is the dependants'). Each of them gets an equal part, the last
        // what the others left, so the lines add up to the item.
        struct Beneficiario {
            std::string chave, texto;
        };
        std::vector<Beneficiario> beneficiarios;
        // The search may stop on a nearby row, so the three fields are tested again on every pass.
        // The loop ends at the first row that differs, which requires the rows of one employee and
        // plan to be contiguous.
        for (; !conv.Eof() && conv.FN("BDCODEMP").AsInteger() == emp && conv.FN("BDCODCOL").AsInteger() == col &&
               conv.FN("BDCODPLACONVSAU").AsInteger() == plano;
             conv.Next()) {
            // Only rows marked in BDMENSFORMULA take part in dividing the fee.
            if (!tabela::TextoParaBool(conv.FN("BDMENSFORMULA").AsString()))
                continue;
            const int dependente = conv.FN("BDCODDPN").AsInteger();
            const std::string operadora = conv.FN("BDCODOPERADORA").AsString(),
                              convenio = conv.FN("BDCODCONVENIO").AsString();
            // Identifies the person within plan, operator and agreement. The same dependant under
            // two agreements gives two keys and so two shares.
            const std::string chave =
                std::to_string(dependente) + "." + std::to_string(plano) + "." + operadora + "." + convenio + ".";
            const std::string plano_operadora = "Plano: " + std::to_string(plano) + "; Operadora: " + operadora +
                                                "; Convênio: " + convenio + " - " + conv.FN("BDRAZAOSOCIAL").AsString();
            if (std::any_of(beneficiarios.begin(), beneficiarios.end(),
                            [&](const Beneficiario &b) { return b.chave == chave; }))
                continue; // a repeated row of the same person is one line
            // Dependant code 0 stands for the holder, so a row can satisfy this test or the next
            // but not both.
            if (conv.FN("BDCODVERTITMENS").AsInteger() == verba.wVerba && dependente == 0)
                beneficiarios.push_back({chave, "Titular; Mensalidade; " + plano_operadora});
            if (conv.FN("BDCODVERDEPMENS").AsInteger() == verba.wVerba && dependente > 0)
                beneficiarios.push_back(
                    {chave, "Dependente: " + std::to_string(dependente) + "; Mensalidade; " + plano_operadora});
        }
        // With no beneficiary found the loop below does not run, and the item gets no line from
        // here.
        Currency resto = verba.wValor;
        for (size_t k = 0; k < beneficiarios.size(); ++k) {
            // A fee of 100.00 for three people gives 33.33, 33.33 and the remaining 33.34. The
            // last test also covers a single person, who receives the full value without any
            // division.
            const Currency parte = k + 1 == beneficiarios.size()
                                       ? resto
                                       : MulDiv(verba.wValor, Currency::FromUnits(1),
                                                Currency::FromUnits(int64_t(beneficiarios.size())), 2);
            resto -= parte;
            FLOpSaude.Add(verba.wVerba, beneficiarios[k].chave, true, beneficiarios[k].texto, parte);
        }
    }
    const bool refHoras = RefHorasEmpresa();
    // A second pass writes the rows from whatever FLOpSaude holds, not just the entries added
    // above, and a group whose item is not in the payroll is skipped.
    for (int g = 0; g < FLOpSaude.Count(); ++g) {
        const TVerbasValOpSaude &grupo = FLOpSaude.Items(g);
        const TVerbaCalc *verba = FVerbas->GetVerba(grupo.FCodVer);
        if (!verba)
            continue;
        for (const TVerbaValOpSaude &e : grupo.FItens) {
            TLinhaDetalhe(*FDAODetalhe, *verba, emp, col, FReferencia, refHoras)
                .Set("BDITEM", Variant(prLinha))
                .Set("BDREFV", Variant(0.0))
                .Set("BDREFAUXV", Variant(0.0))
                .Set("BDVALV", Variant(e.FValor))
                .Set("BDDETALHE", Variant(e.FOperadoraSaude))
                .Set("BDTIPODET", Variant(8))
                .Set("BDORDEMDETALHE", Variant(prLinha))
                .Set("BDINFAUX", Variant(e.FOrdemDetalhe))
                .Set("BDNIVELDET", Variant(1))
                .Post();
            ++prLinha;
        }
    }
}

void TCalculo_FolhaNormal::DetalhaPensao(int &prLinha) {
    // Alimony per dependant: one line per beneficiary of each alimony item the payroll pays.
    ++prLinha;
    if (!FListaDepPensao)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    const bool refHoras = RefHorasEmpresa();
    for (int i = 0; i < FListaDepPensao->Count(); ++i) {
        const TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(i);
        const TVerbaCalc *verba = FVerbas->GetVerba(lista.CodVer());
        if (!verba)
            continue;
        for (int j = 0; j < lista.Count(); ++j) {
            const TDependentesPensao &dep = *lista.Items(j);
            // References and value come ready for each dependant, so nothing is divided here. The
            // dependant's code is stored in BDORDEM too, which tells apart the lines of one item.
            TLinhaDetalhe(*FDAODetalhe, *verba, emp, col, FReferencia, refHoras)
                .Set("BDITEM", Variant(prLinha))
                .Set("BDORDEM", Variant(dep.FCodDpn))
                .Set("BDREFV", Variant(dep.FRefer))
                .Set("BDREFAUXV", Variant(dep.FRefAux))
                .Set("BDVALV", Variant(dep.FValor))
                .Set("BDDETALHE", Variant("Dependente: " + dep.FNomeDep))
                .Set("BDTIPODET", Variant(6))
                .Set("BDORDEMDETALHE", Variant(dep.FCodDpn))
                .Set("BDNIVELDET", Variant(1))
                .Post();
            ++prLinha;
        }
    }
}

// --- storage ------------------------------------------------------------------------------------------

TResultadoFolhaNormal TCalculo_FolhaNormal::MontaResultado() {
    // Gathers in one structure what the storage manager needs, so it can write the payroll without
    // asking the interpreter itself. PostCalculo calls it for an employee who is not split among
    // takers.
    TResultadoFolhaNormal r;
    r.DataPrevisaoCalculo = GetDataPrevisaoCalculo();
    r.DemitidoNoMes = DemitidoNoMes();
    r.SubstituiMediasPagas = SubstituiMediasPagas();
    r.SalBaseDiaFolha = GetSalBaseDiaFolha_HoristaEsp(true);
    // A plain pointer to the table this class owns. The result must be used before
    // MontaStruDetalhe replaces that table.
    r.Detalhe = FDAODetalhe.get();
    r.TipoCalculo = int(GetTipoCalculo());
    r.ValorParcelaMaximo = FValorParcelaMaximo;
    r.DescCalculoParc = FDescCalculoParc;
    for (const TParcelaDetalhe &p : ParcelasDoColaborador(FDAOParc.get(), GetCODEMP(), GetCODCOL())) {
        if (!p.Consignado || p.RefPI != FReferencia)
            continue;
        // The same method that fed the detail rows, so the stored loan parts and the lines agree.
        // The list also keeps instalments with no part discounted.
        const TRetornoDetalheCreditoTrab parte = GetValorParcelaCredTrab(p.Parcela, p.CodParc);
        r.ParcelasConsignado.push_back({p.CodParc, p.Parcela, parte.wValorTotal, parte.wValorFolhaNormal,
                                        parte.wValorFerias, parte.wValorAdiantamento});
    }
    TIntCalc *ic = GetIntCalc();
    // Without an interpreter the tax fields keep their initial values, and just the fields filled
    // above are meaningful.
    if (!ic)
        return r;
    r.DescrCalcPropAdSalParcela = ic->FDescrCalcPropAdSalParcela;
    // INSS
    r.BaseINSS = ic->GetBaseINSS();
    r.AliqINSS = ic->GetAliqINSS();
    r.ValINSS = ic->GetValINSS();
    r.BaseINSSAP = ic->GetBaseINSSAP();
    r.ValorINSSAP = ic->GetValorINSSAP();
    r.BaseINSS13AP = ic->GetBaseINSS13AP();
    r.ValorINSS13AP = ic->GetValorINSS13AP();
    r.BaseINSS13 = ic->GetBaseINSS13();
    r.BINSS13Pago = ic->FBINSS13Pago;
    r.AliqINSS13 = ic->GetAliqINSS13();
    r.ValINSS13 = ic->GetValINSS13();
    r.BaseINSSFeFol = ic->GetBaseINSSFeFol();
    r.ValINSSFeFol = ic->GetValINSSFeFol();
    r.AliqINSSFeFol = ic->GetAliqINSSFeFol();
    // The names cross over here: BaseINSSCalcMV is read from GetBaseMV, while BaseMV, a few lines
    // below, is read from GetBaseInssNMultVinc.
    r.BaseINSSCalcMV = ic->GetBaseMV();
    r.BaseINSSCalcMV13 = ic->GetbaseMV13();
    r.BINSSNMVNovo = ic->FBINSSNMVNovo;
    r.BINSS13MVNovo = ic->FBINSS13MVNovo;
    r.BaseMV = ic->GetBaseInssNMultVinc();
    r.ValMaiorRem = ic->GetValMaiorRem();
    // IRRF
    r.BaseIR = ic->GetBaseIR();
    r.AliqIR = ic->GetAliqIR();
    r.ValIR = ic->GetValIR();
    r.BaseIRFe = ic->GetBaseIRFeFol();
    r.ValIRFe = ic->GetValIRFeFol();
    r.BaseIR13 = ic->GetBaseIR13();
    r.BIR13Pago = ic->FBIR13Pago;
    r.AliqIR13 = ic->GetAliqIR13();
    r.ValIR13 = ic->GetValIR13();
    r.DepIrCalc = ic->GetDepIrCalc();
    r.ValorDescontoSimplificado = ic->FValorDescontoSimplificado;
    r.DiferencaDeducoes = ic->FDiferencaDeducoes;
    r.DiferencaDeducoesDecimo = ic->FDiferencaDeducoesDecimo;
    r.TipoDeducaoUtilizada = ic->FTipoDeducaoUtilizada;
    r.TipoDeducaoUtilizadaDecimo = ic->FTipoDeducaoUtilizadaDecimo;
    r.BaseIRBruta = ic->FRDadosIRDetalhado.BaseIRBruta;
    r.BaseIR13Bruta = ic->FRDadosIRDetalhado.BaseIR13Bruta;
    r.ValorIRBruto = ic->FRDadosIRDetalhado.ValorIRBruto;
    r.ValorIR13Bruto = ic->FRDadosIRDetalhado.ValorIR13Bruto;
    r.ValorRedutor = ic->FRDadosIRDetalhado.ValorRedutor;
    r.Valor13Redutor = ic->FRDadosIRDetalhado.Valor13Redutor;
    // FGTS
    r.BaseFGTS = ic->GetBaseFGTS();
    r.ValFGTS = ic->GetValFGTS();
    r.ValFGTSCS = ic->GetValFGTSCS();
    r.BaseFGTSFeFol = ic->GetBaseFGTSFeFol();
    r.ValFGTSFeFol = ic->GetValFGTSFeFol();
    r.ValFGTSFeInd = ic->GetValFGTSFeInd();
    r.BaseFGTS13 = ic->GetBaseFGTS13();
    r.ValFGTS13 = ic->GetValFGTS13();
    r.ValFGTSCS13 = ic->GetValFGTSCS13();
    r.ValFGTS13Ind = ic->GetValFGTS13Ind();
    r.BaseFGTSMensal_eSocial = ic->GetBaseFGTSMensal_eSocial();
    r.ValorFGTSMensal_eSocial = ic->GetValorFGTSMensal_eSocial();
    r.BASEFGTS13_eSocial = ic->GetBASEFGTS13_eSocial();
    r.ValorFGTS13_eSocial = ic->GetValorFGTS13_eSocial();
    r.BaseFGTSIndenizado_eSocial = ic->GetBaseFGTSIndenizado_eSocial();
    r.ValorFGTSIndenizado_eSocial = ic->GetValorFGTSIndenizado_eSocial();
    // PIS, family allowance, maternity, other bases
    r.BaseFNPIS = ic->GetBaseFNPIS();
    r.BaseFEPIS = ic->GetBaseFEPIS();
    r.Base13PIS = ic->GetBase13PIS();
    r.BaseSF = ic->GetBaseSF();
    r.ValorSFVerba = ic->GetValorSFVerba();
    r.BaseMaternidade = ic->BaseMaternidade();
    r.BaseMaternidadeFN = ic->BaseMaternidadeFN();
    r.BaseMaternidade13FN = ic->BaseMaternidade13FN();
    r.ValRais = ic->GetValRais();
    r.BaseHE = ic->GetBaseHE();
    r.ValorCovid19Verba = ic->GetValorCovid19Verba();
    r.Liquido = ic->GetLiquido();
    // The array counts from 0 and the interpreter's months from 1, so position 0 holds January and
    // position 11 December.
    for (int m = 0; m < 12; ++m)
        r.Direito13PBM[size_t(m)] = ic->GetDireito13PBM(m + 1);
    return r;
}

// Prepares every writer that exists before the employees of a batch are posted. The writers are
// optional and tested one by one, but the detail table and the split are created when absent.
void TCalculo_FolhaNormal::PrepareGravacao() {
    // The normal payroll writes its accounting entries with the batch's rows.
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (!FDAODetalhe)
        MontaStruDetalhe();
    if (!FRateio)
        pCriaObjRateio();
    if (FDAOFolhaNormalGravacao)
        FDAOFolhaNormalGravacao->PrepareGravacao();
    if (FDAOHistFN)
        FDAOHistFN->PrepareGravacao();
    if (FDAOHistFT)
        FDAOHistFT->PrepareGravacao();
    if (FDAoValoresSegDesemprego)
        FDAoValoresSegDesemprego->PrepareGravacao();
    // Needs no null test because the split was created above if it did not exist.
    FRateio->PrepareGravacao();
    PrepareGravacaoComp13();
}

void TCalculo_FolhaNormal::pCriaObjRateio() { FRateio = std::make_unique<TRateioFolhaTomador>(); }

void TCalculo_FolhaNormal::PostCalculo() {
    // A reference to the member, so the outcome remains readable after the method returns. It is
    // set to false first so that an early failure does not leave the previous employee's result.
    bool &gravou = FColaboradorGravado;
    gravou = false;
    // Tells GravaBaixa which payroll was stored: 6 for one stored whole, 7 for one split among
    // takers.
    int tipoBaixa = 6;
    if (FRateio && FRateio->TemRateio()) {
        // Paid per service taker: the split stores one taker payroll per taker.
        FTemTomadores = true;
        // Inconsistencies and accounting are handed over for each employee, before the split posts
        // anything into them.
        FRateio->FInconsistencias = FInconsistencias;
        FRateio->SetContabilizacao(FContabilizacao.get());
        gravou = FRateio->PostCalculo();
        tipoBaixa = 7;
    } else {
        // Remembered for the whole batch. A batch may mix employees of both kinds, so
        // CommitCalculo and RollbackCalculo test the two flags independently. It is set before the
        // posting, so a refused employee is covered by the rollback as well.
        FTemColaboradores = true;
        FDAOFolhaNormalGravacao->SetContabiliza(FContabilizacao.get());
        if (FRateio)
            FRateio->SetContabilizacao(FContabilizacao.get());
        FDAOFolhaNormalGravacao->FInconsistencias = FInconsistencias;
        gravou = FDAOFolhaNormalGravacao->PostFolhaNormal(this, MontaResultado());
    }
    // An employee refused at storage leaves nothing else behind either.
    if (!gravou)
        return;
    // The split does not pass through here, so no expense is queued by this class for an employee
    // paid per taker.
    if (tipoBaixa == 6)
        RegistraDespesa();
    RevisaSeguroDesemprego();
    GravaSeguroDesemprego();
    // The paid averages are registered only when all three hold: the unemployment-insurance data
    // is to be stored, there is a termination date, and the averages are to be replaced.
    if (GravarSegDesemprego() && !GetDataRescisao().IsNull() && SubstituiMediasPagas())
        RegistraMediasPagas();
    GravaBaixa(tipoBaixa);
    // The statements wait in FScriptTransferidos until the commit adds them to the batch, or the
    // rollback discards them.
    FScriptTransferidos.AddAll(*GravaFichasTransferidosMesPosterior(GetCODEMP(), GetCODCOL()));
}

void TCalculo_FolhaNormal::RegistraDespesa() {
    TIntCalc *interpretador = GetIntCalc();
    const Currency liquido = interpretador ? interpretador->GetLiquido() : Currency();
    // A zero or negative net leaves nothing to pay, so no expense is queued. A missing interpreter
    // counts as zero.
    if (liquido <= Currency())
        return;
    // The individual calculation screen hands over only the employee it shows.
    if (Owner() && Owner()->ClassName() == "TfrCalculoIndividualFolhaNormal")
        FDespesasLote.clear();
    TDadosProcessoConciliado d;
    // The type is 4 when the employee has a termination date and 0 otherwise.
    d.TipoProcesso = GetDataRescisao().IsNull() ? 0 : 4;
    d.CodEmp = GetCODEMP();
    d.DataEmissao = WP_DATA_ATUAL();
    // An explicit payment date takes precedence over the calculated one.
    d.DataVencimento = FDataPgto.IsNull() ? GetDataPagamento() : FDataPgto;
    d.RefInicial = d.RefFinal = FReferencia;
    d.Valor = liquido;
    d.CodCol = GetCODCOL();
    d.SetRefFN(FReferencia);
    d.GeraDespesa = true;
    // Only queued: the expenses are delivered after the batch is written, and RollbackCalculo
    // empties the queue.
    FDespesasLote.push_back(d);
}

void TCalculo_FolhaNormal::GravaBaixa(int prTipoCalc) {
    if (!FDAOBaixaAux)
        return;
    TIntCalc *interpretador = GetIntCalc();
    // The row is added even without an interpreter, with a zero net.
    FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), FReferencia, prTipoCalc,
                            interpretador ? interpretador->GetLiquido() : Currency());
    if (!FDAOFolhaNormalGravacao)
        return;
    // The online plan of the company's accounting (already read for the employee's postings).
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> &conf = FDAOFolhaNormalGravacao->FConfiguracao;
    if (!conf)
        conf = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // Selected again for each employee, since company and cost-centre plan may change within the
    // batch.
    conf->SelectPlanoConfigEmp(GetCODEMP(), 2, FReferencia, false, 1, GetPlanoCentrosDeCustos(), true);
    RegistraBaixaAutomatica(*this, *FDAOBaixaAux, conf->GetCODPLANOONLINE(),
                            DemitidoNoMes() ? "bdcredresc" : "bdCREDFN", GetTransferencia() != 0);
}

bool TCalculo_FolhaNormal::LoteConfere() {
    // Evaluated before the return so that the complement is checked even when the payroll's own
    // accounting does not balance. Placed directly after the && it would be skipped in that case.
    const bool ok13 = ContabilizacaoComp13OK();
    return FContabilizacao->Debito_Credito_OK(false) && ok13;
}

// Collects the statements of every writer into one list and hands it over for execution together
// with the accounting. The writers only supply text here, which is what lets the batch succeed or
// fail as a whole.
void TCalculo_FolhaNormal::CommitCalculo() {
    if (!FDAOFolhaNormalGravacao)
        return;
    if (LoteConfere()) {
        TListaScript lista;
        // Lists are requested only from writers this batch has used. Both branches run when the
        // batch had employees of both kinds.
        if (FTemColaboradores) {
            Junta(lista, FDAOFolhaNormalGravacao->CommitFolhaNormalScript());
            if (FDAOHistFN)
                Junta(lista, FDAOHistFN->GetInsertListaScript({}));
        }
        if (FTemTomadores) {
            if (FRateio)
                Junta(lista, FRateio->CommitCalculoScript());
            if (FDAOHistFT)
                Junta(lista, FDAOHistFT->GetInsertListaScript({}));
        }
        if (FDAoValoresSegDesemprego)
            Junta(lista, FDAoValoresSegDesemprego->GetInsertListaScript({"BDCODEMP", "BDCODCOL", "BDREFFN"}));
        if (FDaoMediasPagas)
            Junta(lista, FDaoMediasPagas->GetInsertListaScript({}));
        lista.AddAll(FScriptTransferidos);
        Junta(lista, ScriptGravaComp13());
        // The table has no columns until its structure is set up, and in that state there is
        // nothing to insert.
        if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
            Junta(lista, FDAOBaixaAux->GetInsertListaScript({}));
        // The text of a large batch is built only when the diagnostic saver keeps it.
        if (GetPastaSalvaTexto())
            SalvaTextoArquivoProjeto("ContabGeralFolha.sql", lista.Text());
        try {
            FContabilizacao->Contabilizar(lista);
        } catch (...) {
            // Nothing of the batch was written: its rows and postings are dropped with it.
            RollbackCalculo();
            // Passed on so that the caller learns the batch was not stored; the expenses are not
            // delivered, as the call below is never reached.
            throw;
        }
        // The clean-up is given as a callback because the call still needs the expenses and
        // settlement rows that RollbackCalculo empties.
        EntregaLoteAoFinanceiro(this, FDespesasLote, FListaProcessoConciliado, FDAOBaixaAux.get(),
                                [this] { RollbackCalculo(); });
    } else {
        // Shown before the rollback, which clears the accounting these two totals are read from.
        DlgWarOk("O valor para contabilização não confere.\rDébito: " + FContabilizacao->FValor_Debito.ToString(2) +
                     "\rCrédito: " + FContabilizacao->FValor_Credito.ToString(2),
                 0);
        RollbackCalculo();
    }
}

TTotaisLote TCalculo_FolhaNormal::TotaisDoLote() const {
    // Without a storage manager the totals are the default ones, so callers need no test.
    return FDAOFolhaNormalGravacao ? FDAOFolhaNormalGravacao->TotaisDoLote() : TTotaisLote{};
}

// Returns the object to the state of an empty batch. Apart from failures and unbalanced
// accounting, CommitCalculo also passes it on as the clean-up for a delivered batch, so it must
// work whatever was posted.
void TCalculo_FolhaNormal::RollbackCalculo() {
    if (FTemColaboradores && FDAOFolhaNormalGravacao)
        FDAOFolhaNormalGravacao->RollbackFolhaNormal();
    if (FTemColaboradores && FDAOHistFN)
        tabela::Rollback(*FDAOHistFN);
    if (FTemTomadores && FRateio)
        FRateio->RollbackCalculo();
    if (FTemTomadores && FDAOHistFT)
        tabela::Rollback(*FDAOHistFT);
    RollbackSegDesemprego();
    if (FDaoMediasPagas) {
        tabela::Rollback(*FDaoMediasPagas);
        // After the rows are dropped the table structure is loaded again, so the next batch can
        // register averages.
        FDaoMediasPagas->CarregaEstruturaTabela("");
    }
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    // An expense goes to the financial module only with the payroll it pays.
    FDespesasLote.clear();
    // Replaces the table with an empty one instead of deleting its rows. If it was never created,
    // it is left for AfterCalcula or PrepareGravacao to build.
    if (FDAODetalhe)
        MontaStruDetalhe();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
    FScriptTransferidos.Clear();
    // Must stay after the tests above, which use the flags to know which writers the batch
    // touched.
    FTemColaboradores = FTemTomadores = false;
    RollbackCalculoComp13();
}

// --- the nested 13th-salary complement ---------------------------------------------------------------------

bool TCalculo_FolhaNormal::ContabilizacaoComp13OK() {
    // The complement posts into this payroll's batch; its own manager holds only what it posted alone.
    if (!FCalculoComp13 || FReferencia % 100 != 12 || !FCalculoComp13->FContabilizacao)
        return true;
    // Reached only in December, for example 202412 % 100 = 12, with a complement that has its own
    // accounting. The other cases count as balanced and don't hold back the payroll.
    return FCalculoComp13->FContabilizacao->Debito_Credito_OK(false);
}

void TCalculo_FolhaNormal::PrepareGravacaoComp13() {
    if (FCalculoComp13)
        FCalculoComp13->PrepareGravacao();
}

void TCalculo_FolhaNormal::RollbackCalculoComp13() {
    if (FCalculoComp13)
        FCalculoComp13->RollbackCalculo();
}

std::unique_ptr<TListaScript> TCalculo_FolhaNormal::ScriptGravaComp13() {
    // An empty list instead of null, so the caller may use the result without a test.
    if (!FCalculoComp13)
        return std::make_unique<TListaScript>();
    // Only the statements are taken from the complement; they run in the payroll's transaction, so
    // both are stored together or not at all.
    return FCalculoComp13->CommitCalculoScript();
}

} // namespace folha
