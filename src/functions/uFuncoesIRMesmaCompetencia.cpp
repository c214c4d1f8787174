// The IR of the same competence: an employee paid several times in one month of payment (salary
// advance, normal payroll, vacation, 13th salary, one-off and complementary payrolls) is taxed on the
// whole month. The IRRF records of the other calculations of the competence give their IR base, IR
// and INSS, which the IR passes add to their bases and deduct from the tax, and their taxable income
// before any deduction, on which the month's 2026 reduction is measured (Lei 15.270/2025: the
// reduction goes by the month's taxable income, not by its base).
#include "functions/uFuncoesIRContexto.h"

#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uIrDadosDBMGR.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>

namespace folha {

namespace {

using T = TTipoCalculoRH;

bool Em(int v, std::initializer_list<int> prValores) {
    for (int x : prValores)
        if (v == x)
            return true;
    return false;
}

//! The moment of the run by the database server's clock, which stamps the processing time of the rows.
void Agora(TDateTime &prData, double &prHora) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select current_date as BDDATA, current_time as BDHORA from rdb$database");
    prData = q->FN("BDDATA").AsDateTime();
    const double hora = q->FN("BDHORA").AsDateTime().Days();
    prHora = hora - int(hora);
}

int Inteiro(TFichaIRRFMGR &f, const char *prColuna) {
    const int i = f.FindField(prColuna);
    return i < 0 ? 0 : f.Fields(i).AsInteger();
}

Currency Moeda(TFichaIRRFMGR &f, const char *prColuna) {
    const int i = f.FindField(prColuna);
    return i < 0 ? Currency() : f.Fields(i).AsCurrency();
}

//! The row's taxable income before its deductions: the recorded income where the reading gives it, else
//! the base with the alimony it deducted.
Currency RendimentoTributavel(TFichaIRRFMGR &f, Currency prBase) {
    if (const int i = f.FindField("BDRENDTRIBUTAVEL"); i >= 0 && !f.Fields(i).IsNull())
        return f.Fields(i).AsCurrency();
    return prBase + Moeda(f, "BDPENJUD") + Moeda(f, "BDPENALIM");
}

} // namespace

void TIntCalc::IRMesmaCompentencia(TArrayCurrency &a) {
    a.assign(ir::TamanhoIRMesAnterior, Currency());
    FLContratos.clear();
    // The simplified discount of the tables when no pass has found it yet.
    if (FValorDescontoSimplificado.IsZero()) {
        // The tables' figure is the same for every employee: it is read once by the interpreter.
        if (!FDescontoSimplificadoTabela) {
            std::unique_ptr<TIrDadosMGR> dados(TIrDadosMGR::CreateMgr(nullptr, true));
            dados->GetConsultaIrDados(1);
            FDescontoSimplificadoTabela = !dados->Eof() && dados->FindField("BDDESCONTOSIMPLIFICADO") >= 0
                                              ? dados->FN("BDDESCONTOSIMPLIFICADO").AsCurrency()
                                              : Currency();
        }
        FValorDescontoSimplificado = *FDescontoSimplificadoTabela;
    }
    FDeducoesLegaisDecimo = FDeducoesLegais = Currency();
    TCalculo *c = FColCon;
    if (!c || c->Eof() || !c->FDAOBasesIRMes)
        return;
    const int emp = c->GetCODEMP(), col = c->GetCODCOL();
    c->SelectDaoBasesIrMes(std::to_string(emp), std::to_string(col));
    TFichaIRRFMGR &f = *c->FDAOBasesIRMes;

    const TDateTime pagamento = c->GetDataPagamento();
    const int refPagamento = pagamento.Referencia();
    const bool saindo = ResMes() || c->GetProjecaoAvisoNoMes();
    const bool estrangeiro = ir::EstrangeiroNaoResidente(c);
    const bool rraComplementar = FTipoFolha == T::tcalcFolhaComplementar && FCalculandoRRA;
    // Read from the server only when a row paid on the payment date needs it (most employees have none).
    TDateTime hoje;
    double agora = -1;
    const int tipoFolha = int(FTipoFolha);

    // The row was written by the calculation in progress (its own earlier result is not counted).
    auto MesmoTipoDeCalculo = [&](int tipoFir, int refFir, int refIrFir, TDateTime dataFir) {
        switch (FTipoFolha) {
        case T::tcalcAdiantaSalario:
            return Em(tipoFir, {9020, 2}) && dataFir == pagamento;
        case T::tcalc13Salario:
            return Em(tipoFir, {9100, 9002, 9012, 10}) && refFir == refPagamento;
        case T::tcalcComplemento13:
            return Em(tipoFir, {9110, 11}) && refIrFir == refPagamento;
        case T::tcalcPLR:
            return Em(tipoFir, {9500, 50}) && Inteiro(f, "BDCODTCA") == c->GetCodTCA() && dataFir == pagamento;
        case T::tcalcFolhaComplementar:
            return (Em(tipoFir, {9010, 9011, 1, 8, 110}) && refFir == FReferencia && dataFir == pagamento) ||
                   (saindo && Em(tipoFir, {9012, 111}) && refFir == FReferencia);
        case T::tcalcFolhaNormal:
            return (Em(tipoFir, {9000, 9001, 0, 100}) && refFir == FReferencia) ||
                   (saindo && Em(tipoFir, {9002, 101}) && refFir == FReferencia);
        default:
            return FTipoFolha == T::tcalcTodos;
        }
    };
    auto somaMes = [&](int de, Currency base, Currency ir, Currency inss) {
        a[size_t(de)] += base;
        a[size_t(de + 1)] += ir;
        a[size_t(de + 2)] += inss;
    };
    auto anotaContrato = [&]() {
        const int contrato = Inteiro(f, "BDCODCONTTI");
        if (c->GetContratoIntermitente() &&
            std::find(FLContratos.begin(), FLContratos.end(), contrato) == FLContratos.end())
            FLContratos.push_back(contrato);
    };

    for (f.First(); !f.Eof(); f.Next()) {
        if (f.FN("BDCODEMP").AsInteger() != emp || f.FN("BDCODCOL").AsInteger() != col)
            continue;
        const int tipoFir = Inteiro(f, "BDTIPOCALCFIR"), refFir = Inteiro(f, "BDREFFIR");
        const int refIrFir = Inteiro(f, "BDREFIRFIR");
        const TDateTime dataFir = f.FN("BDDATAFIR").AsDateTime();
        // 3. Rows of accumulated income, a complementary RRA run and the calculation's own rows.
        if ((FTipoFolha != T::tcalcFolhaComplementar && Inteiro(f, "BDVERCALCRRA") == 1) || rraComplementar ||
            MesmoTipoDeCalculo(tipoFir, refFir, refIrFir, dataFir))
            continue;
        // Profit sharing is taxed on the year's payments together, less the tax withheld on the earlier ones
        // (Lei 10.101/2000 art. 3 §§5-6): its reading holds the type's payments of the year made before
        // this one, and only those count; the month's other income is taxed apart from it.
        if (FTipoFolha == T::tcalcPLR) {
            if (tipoFir == int(T::tcalcPLR)) {
                const Currency baseBrutaPLR = Moeda(f, "BDBASEIRFIR");
                somaMes(0, baseBrutaPLR, Moeda(f, "BDVALIRFIR"), Moeda(f, "BDVALINSSFIR"));
                a[ir::RendimentoMesAnterior] += baseBrutaPLR;
            }
            continue;
        }
        // 4. Paid before the payment date; on the same day only when processed before this run.
        if (dataFir >= pagamento) {
            if (agora < 0)
                Agora(hoje, agora);
            const TDateTime proc = f.GetDATAPROC();
            const double hora = f.GetHORAPROC().Days() - int(f.GetHORAPROC().Days());
            const bool antes = dataFir == pagamento && (proc.DateNumber() < hoje.DateNumber() ||
                                                        (proc.DateNumber() == hoje.DateNumber() && hora < agora));
            if (!antes && !(saindo && dataFir.Referencia() == refPagamento))
                continue;
        }
        const Currency baseBruta = Moeda(f, "BDBASEIRFIR"), prev = Moeda(f, "BDPREVPRIVFIR");
        const Currency base = estrangeiro ? baseBruta : baseBruta - prev;
        const Currency irFir = Moeda(f, "BDVALIRFIR"), inssFir = Moeda(f, "BDVALINSSFIR");
        const Currency pensao = Moeda(f, "BDPENALIM");
        // 5. Summed by the kind of the row.
        const bool decimo = Em(tipoFir, {9002, 9012, 9100, 9110, 101, 111, 10, 11});
        if (decimo && (saindo || FTipoFolha == T::tcalc13Salario || FTipoFolha == T::tcalcComplemento13 ||
                       c->GetContratoIntermitente())) {
            somaMes(3, base, irFir, inssFir);
            FDeducoesLegaisDecimo += pensao + inssFir;
            FPensaoBasesAnteriores13 = pensao;
            FINSSBasesAnteriores13 = inssFir;
            anotaContrato();
            continue;
        }
        if (Em(tipoFir, {2, 9020}) && saindo) {
            // An advance of the payment's month paid without IR, or a non-resident's, keeps its private
            // pension in the base: it was never deducted from a tax withheld.
            const bool semDeducao = refIrFir == refPagamento && (!GetAdiantamentoComIR() || estrangeiro);
            somaMes(0, semDeducao ? baseBruta : baseBruta - prev, irFir, inssFir);
            a[ir::RendimentoMesAnterior] += RendimentoTributavel(f, baseBruta);
            continue;
        }
        const bool tipoConta = Em(tipoFolha, {1, 6, 8, 9});
        const bool conta = (tipoConta && tipoFir < 9000 && !Em(tipoFir, {10, 11, 9100, 9110, 101, 111})) ||
                           (tipoConta && tipoFir == 9000 && !saindo) ||
                           (Em(tipoFolha, {1, 8, 9}) && Em(tipoFir, {9010, 9001, 9000}) && refIrFir == refPagamento &&
                            dataFir <= pagamento);
        if (!conta)
            continue;
        if (FTipoFolha == T::tcalcFerias) {
            somaMes(6, base, irFir, inssFir);
            anotaContrato();
            FDeducoesLegais += pensao + inssFir;
        } else if (tipoFir != 4) {
            somaMes(0, base, irFir, inssFir);
            a[ir::RendimentoMesAnterior] += RendimentoTributavel(f, baseBruta);
            anotaContrato();
            FDeducoesLegais += pensao + inssFir;
            FINSSBaesAnteriores += inssFir;
            FPensaoBasesAnteriores += pensao;
        }
    }

    // 6. The 13th-salary advance items of the year that carry 13th IR leave the earlier 13th base.
    // A reader of the advances' headers (no item rows) has no such items.
    if (FTipoFolha == T::tcalc13Salario && c->FDAOAd13Salario && c->FDAOAd13Salario->FindField("BDCLAVER") >= 0 &&
        c->FDAOAd13Salario->FindField("BDVALVA13") >= 0) {
        TDAOFactory *ad = c->FDAOAd13Salario;
        for (ad->First(); !ad->Eof(); ad->Next())
            if (ad->FN("BDCODEMP").AsInteger() == emp && ad->FN("BDCODCOL").AsInteger() == col &&
                ad->FN("BDREFA13").AsInteger() <= FReferencia && ad->FN("BDANOA13").AsInteger() == FAnoCalc &&
                ad->FN("BDCLAVER").AsString().rfind("4.001.8", 0) == 0 && ad->FN("BDIRVER").AsInteger() == 3)
                a[3] -= ad->FN("BDVALVA13").AsCurrency();
    }
}

} // namespace folha
