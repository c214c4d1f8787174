// The INSS breakdown of the calculation grid: which part of the employee's contribution falls in each
// band of the progressive table, once the other employments and the earlier payrolls of the month have
// taken the lower bands. Money in exact cents (Currency), each band's INSS cut to the cent.
#include "foundation/uFichaInssMGR.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "screens/controls/StringGrid_Calculo.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

//! amount x rate / 100, cut to the cent.
Currency CortaINSS(Currency prValor, Currency prAliquota) {
    // Raw counts ten-thousandths, for the amount and for the rate, so dividing by 100000000 also
    // takes in the percent and leaves whole cents: 1412.37 at 7.5 is 14123700 x 75000 / 100000000
    // = 10592, or 105.92. The product is held in 128 bits because two 64-bit factors can overflow
    // 64.
    const __int128 centavos = static_cast<__int128>(prValor.Raw()) * prAliquota.Raw() / 100000000;
    return Currency::FromRaw(static_cast<int64_t>(centavos) * 100);
}

} // namespace

// Fills the bands from the lowest up, in a fixed order: other employments, same-root employers,
// earlier payrolls, transferred base and last the own base, which alone produces lines. With
// limits 1000 at 7.5 and 2000 at 9, 600 elsewhere and 900 own, the first band gives 400 and 30.00,
// the second 500 and 45.00. The bands must come in ascending order of limit. What passes the last
// limit gets no line.
std::vector<TFaixaINSSDetalhada> FaixasINSSDetalhado(Currency prBaseMV, Currency prBaseFN, Currency prBaseVerbas,
                                                     Currency prBaseTransf, Currency prBaseMVMesmaRaiz,
                                                     const std::vector<TFaixaINSSTabela> &prFaixas) {
    const Currency zero;
    // prBaseMV already includes the same-root part, so it is taken out here; otherwise that amount
    // would use up band room twice.
    Currency outras = prBaseMV - prBaseMVMesmaRaiz, mesma = prBaseMVMesmaRaiz, anterior = prBaseFN,
             transf = prBaseTransf, propria = prBaseVerbas;
    Currency consumido, anteriorBase;
    std::vector<TFaixaINSSDetalhada> linhas;
    for (const TFaixaINSSTabela &f : prFaixas) {
        // The limit is measured from zero, not from the previous band, so the room left is the
        // limit less all that was placed before: with 1000 placed, a limit of 2000 leaves 1000.
        Currency espaco = f.Limite - consumido;
        const std::string rotulo = "Faixa " + std::to_string(f.Ordem);
        // The group's base takes what the band still has room for.
        auto pLancaDeducao = [&](Currency &restante, bool semGrupo) {
            const Currency parte = std::min(espaco, restante);
            if (parte > zero || (semGrupo && espaco > zero)) {
                espaco = espaco - parte;
                restante = restante - parte;
                // The group's amount and the new part are cut together and the group's own cut is
                // taken off, so the two add up to the cut of the sum. At 7.5, 100.10 after another
                // 100.10 gives 15.01 - 7.50 = 7.51, where cutting it alone would give 7.50.
                const Currency valor = anteriorBase > zero ? CortaINSS(anteriorBase + parte, f.Aliquota) -
                                                                 CortaINSS(anteriorBase, f.Aliquota)
                                                           : CortaINSS(parte, f.Aliquota);
                if (semGrupo)
                    linhas.push_back({rotulo, parte, f.Aliquota, valor});
            }
            if (parte > zero)
                consumido = consumido + parte;
        };
        pLancaDeducao(outras, false);
        if (outras == zero) {
            // Has to be saved before the call, which reduces mesma through its reference.
            anteriorBase = mesma;
            pLancaDeducao(mesma, false);
        }
        if (outras == zero && mesma == zero && anterior > zero) {
            anteriorBase = anterior;
            pLancaDeducao(anterior, false);
        }
        if (outras == zero && mesma == zero && anterior == zero && transf > zero) {
            anteriorBase = anteriorBase + transf;
            pLancaDeducao(transf, false);
        }
        // The other employments need no test here: if any of their base is left over, the band has
        // no room, the part is zero and no line is added.
        if (anterior == zero && propria > zero) {
            pLancaDeducao(propria, true);
            // The group's amount counts only within the band it fell in; the next band starts its
            // cut afresh.
            anteriorBase = zero;
        }
    }
    return linhas;
}

// Gathers the bases that AtualizaINSSDetalhado later spreads over the bands, one entry for normal
// pay and one for the 13th. The map is emptied before the early exit, so a calculation that does
// not qualify keeps no entries from the previous one.
void TStringGrid_Calculo::PreparaINSSDetalhado() {
    FDetalheINSS.clear();
    const int ref = TipoCalculo == TTipoCalculoRH::tcalcFolhaComplementar ? RefCalcFolhaNormal : RefCalculo;
    if (!FStatusDetalheINSS || ref < 202003 || IsContribuinte() || FCategoria102)
        return;
    // Other employments of the month, and those of employers of the company's registration root.
    Currency mvN, mv13, raizN, raiz13, fnN, fn13;
    {
        std::unique_ptr<TRHF_COLCON_MVINCMGR> mv(TRHF_COLCON_MVINCMGR::CreateMgr(nullptr));
        mv->Select_Calc("BDCODEMP = " + std::to_string(Empresa), "BDCODCOL = " + std::to_string(Colaborador),
                        RefCalculo, -1, 1);
        if (!mv->Eof()) {
            TSQLMGR::Emprestimo q;
            q->CommandText(" select BDCNPJEMP  from TEMPRESAS  where BDCODEMP = " + std::to_string(Empresa));
            const std::string cnpj = q->Eof() ? "" : q->FN("BDCNPJEMP").AsString();
            for (mv->First(); !mv->Eof(); mv->Next()) {
                const std::string resp = mv->FN("BDCNPJRESP").AsString();
                // A CNPJ of 18 characters is the punctuated form, whose first 10 characters hold
                // the eight-digit root and its two dots. In another length the whole numbers must
                // match, and an empty one never counts as same root.
                const bool raiz =
                    !resp.empty() && (cnpj.size() == 18 ? resp.substr(0, 10) == cnpj.substr(0, 10) : resp == cnpj);
                mvN = mvN + mv->GetBASEINSSNCOL();
                mv13 = mv13 + mv->GetBASEINSS13COL();
                // These amounts also stay in the totals above; FaixasINSSDetalhado relies on that
                // when it subtracts them.
                if (raiz) {
                    raizN = raizN + mv->GetBASEINSSNCOL();
                    raiz13 = raiz13 + mv->GetBASEINSS13COL();
                }
            }
        }
    }
    // Earlier payrolls of the month: the normal payroll under a complementary, earlier contracts of an
    // intermittent worker.
    if (TipoCalculo == TTipoCalculoRH::tcalcFolhaComplementar ||
        (TipoCalculo == TTipoCalculoRH::tcalcFolhaNormal && CodCont > 0)) {
        std::unique_ptr<TFichaInssMGR> f(TFichaInssMGR::CreateMgr(nullptr));
        if (TipoCalculo == TTipoCalculoRH::tcalcFolhaComplementar)
            f->SelectCalculosFolhaComplementar(Empresa, Colaborador, RefCalcFolhaNormal, DataPagamento, 0);
        else
            f->SelectCalculosFolhaIntermitente(Empresa, Colaborador, ref, CodCont);
        for (f->First(); !f->Eof(); f->Next()) {
            fnN = fnN + f->FN("BINSSFN").AsCurrency();
            fn13 = fn13 + f->FN("BINSS13").AsCurrency();
        }
    }
    std::map<bool, TDetalheINSS> porTipo;
    // Walks from the end, so the last listed item of each kind gives the entry its code, and the
    // items before it only add their base.
    for (int i = FListaVerbasGrid.Count() - 1; i >= 0; --i) {
        const TVerbaGrid &v = *FListaVerbasGrid.Get(i);
        if (!ComparaClassificacoes(v.FClassificacaoVerba, "9.010.0"))
            continue;
        const bool decimo = ComparaClassificacoes(v.FClassificacaoVerba, "9.010.0.3") ||
                            ComparaClassificacoes(v.FClassificacaoVerba, "9.010.0.4") ||
                            ComparaClassificacoes(v.FClassificacaoVerba, "9.010.0.7") ||
                            ComparaClassificacoes(v.FClassificacaoVerba, "9.010.0.6");
        // The bases from other employments and earlier payrolls are set once, when the entry is
        // created; repeating them per item would count them again.
        auto it = porTipo.find(decimo);
        if (it == porTipo.end()) {
            TDetalheINSS d;
            d.FVerba = v.FCodVerba;
            d.FBaseMV = decimo ? mv13 : mvN;
            d.FBaseFN = decimo ? fn13 : fnN;
            d.FBaseMVMesmaRaizCNPJ = decimo ? raiz13 : raizN;
            it = porTipo.emplace(decimo, d).first;
        }
        // The item's auxiliary reference serves as its INSS base; it is converted to Currency
        // before adding, so the sum stays exact.
        it->second.FBaseVerbas = it->second.FBaseVerbas + Currency::FromDouble(v.FReferenciaAuxVerba);
    }
    for (const auto &[decimo, d] : porTipo)
        FDetalheINSS[std::to_string(d.FVerba)] = d;
}

// Turns one entry into grid rows, one per band the own base reaches. No band rows for the month
// means no rows at all.
std::vector<std::vector<std::string>> TStringGrid_Calculo::AtualizaINSSDetalhado(const TDetalheINSS &d,
                                                                                 const std::string &prSufixo) {
    std::vector<TFaixaINSSTabela> faixas;
    {
        std::unique_ptr<TInssFaixasMGR> m(TInssFaixasMGR::CreateMgr(nullptr));
        m->SelectCalc(RefCalculo);
        // The bands of the company's table (the first table of the month when none is given).
        int tabela = -1;
        for (m->First(); !m->Eof(); m->Next()) {
            const int codigo = m->FN("BDCODINSS").AsInteger();
            if (tabela < 0)
                tabela = codigo;
            // Only rows with the first row's table code are kept; mixing two tables would break
            // the ascending limits the distribution needs.
            if (codigo == tabela)
                faixas.push_back({m->GetFAIXAINSS(), m->GetORDEM(), m->GetALIQINSS()});
        }
    }
    std::vector<std::vector<std::string>> linhas;
    const int colRef = getPosColRef_Verba(), colDesc = getPosDesc_Verba();
    // The transferred base is passed as zero, so that step of the distribution does not run from
    // here.
    for (const TFaixaINSSDetalhada &f :
         FaixasINSSDetalhado(d.FBaseMV, d.FBaseFN, d.FBaseVerbas, Currency(), d.FBaseMVMesmaRaizCNPJ, faixas)) {
        // Each row is as wide as the grid, and the cells are written without a bounds check: the
        // positions used below must be smaller than ColCount().
        std::vector<std::string> cel(static_cast<size_t>(ColCount()));
        cel[2] = "      " + f.Rotulo;
        if (FStatusRefAux)
            cel[3] = GetStrToMascara(f.Base.ToDouble()) + prSufixo;
        cel[size_t(colRef)] = Trim(GetStrToMascara(f.Aliquota.ToDouble())) + "%" + prSufixo;
        cel[size_t(colDesc)] = GetStrToMascara(f.Valor.ToDouble()) + prSufixo;
        linhas.push_back(std::move(cel));
    }
    return linhas;
}

} // namespace folha
