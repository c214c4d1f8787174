// The calculation's routines about the employer: the INSS rate under the payroll-tax relief, the
// re-burden percentages, the company an entry is posted under, the cost centre of an employee for
// online accounting, the automatic write-off and whether a result needs accounting at all.
#include "engine/uCalculo.h"

#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <array>

namespace folha {

namespace calculo_empresa {

//! A condition text upper-cased with its column qualified by the query's alias ("BDCODEMP" -> "col.BDCODEMP").
std::string Qualifica(const std::string &prCondicao, const std::string &prColuna) {
    // The text is compared in upper case, so literals inside the condition are upper-cased along
    // with the column names.
    std::string texto = UpperCase(prCondicao);
    // An alias already present is taken off first; otherwise the next replacement would give
    // "col.col.BDCODEMP". Traced: "col.bdcodemp = 5" becomes "COL.BDCODEMP = 5", then "BDCODEMP =
    // 5", then "col.BDCODEMP = 5".
    texto = StringReplace(texto, "COL." + prColuna, prColuna);
    return StringReplace(texto, prColuna, "col." + prColuna);
}

//! Positions the cost-centre query on the current employee; false when it has no row for them.
bool PosicionaCC(TSQLMGR *prDao, int prEmp, int prCol) {
    // The column test comes before the search, so a query without the key column answers false
    // instead of being searched. The readers of the cost centre below all go through here and read
    // the row it leaves current.
    return prDao && prDao->FindField("BDCODEMP") >= 0 &&
           prDao->SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmp), Variant(prCol)});
}

//! Classifications whose items are never posted (provisions, bases, informative items).
constexpr std::array<const char *, 24> ClassesSemContabilizacao{
    "8.010", "8.020", "8.040", "8.050", "8.055", "8.060", "8.080",     "8.090", "4.014", "4.016", "4.018", "4.020",
    "4.090", "5.014", "5.016", "5.018", "5.020", "5.090", "5.080.0.1", "6.014", "6.016", "6.018", "6.020", "6.090"};

//! rate x (1 - W) + W x re-burden rate, W = parte / total, formed exactly as
//! (rate x (total - parte) + re-burden x parte) / total and rounded once to four decimals; the rate
//! itself when the total is 0 (no share).
Currency TaxaDesonerada(Currency taxa, TParcelaPBM parcela, Currency reoneracao) {
    // Besides meaning "no share", this keeps the division below from having a zero divisor.
    if (parcela.total.IsZero())
        return taxa;
    // With a rate of 20, a share of 30 out of 100 and a re-burden of 5 the sum is 20 x 70 + 5 x 30
    // = 1550, and divided by 100 the rate is 15.5. With a re-burden of 0 it is 14.
    ProductSum soma(taxa.Raw(), (parcela.total - parcela.parte).Raw());
    soma.Add(reoneracao.Raw(), parcela.parte.Raw());
    return Currency::FromRaw(soma.Divide(parcela.total.Raw(), RoundingMode::HalfAwayFromZero, [&] {
        return "taxa desonerada (" + taxa.ToString(4) + ", " + parcela.parte.ToString(4) + " ÷ " +
               parcela.total.ToString(4) + ", " + reoneracao.ToString(4) + ")";
    }));
}

} // namespace calculo_empresa

// Returns the employer's rate after the relief and reports through the references the relieved
// percentage, the re-burden rate and the registered rate. The share comes from the company's bases
// when there is a row for it, otherwise the whole payroll counts as relieved; the 13th salary and
// the vacation provision then adjust either case.
Currency TCalculo::CalcPercInssPBM(int prEmpresa, Currency prPercCad, bool prCalc13, bool prAteCompetenciaAnterior,
                                   bool prProvFer, bool /*prDesoneradaPBM*/, Currency &prPBM, Currency &prReoneracao,
                                   Currency &prInssSemDesoneracao) {
    // The outputs are set before the first return, so a caller that gets the registered rate back
    // also gets a relieved percentage and a re-burden of 0.
    prInssSemDesoneracao = prPercCad;
    prReoneracao = Currency();
    prPBM = Currency();
    Currency resultado = prPercCad;
    if (prPercCad <= Currency())
        return resultado;

    {
        TSQLMGR::Emprestimo q;
        q->SetCompentencia(FReferencia);
        q->CommandText("select BDCODCONFBLOCOP from VW_QEF_BASE_TEMPPARGER where bdcodemp = " +
                       std::to_string(prEmpresa));
        // A company with no row, or with code 0, is outside the relief and keeps the registered
        // rate. The block ends here so that the borrowed query is given back before the next one
        // is borrowed.
        if (q->IsEmpty() || q->FN("BDCODCONFBLOCOP").AsInteger() == 0)
            return resultado;
    }

    // An employee dismissed in the month uses the termination bases, except when the vacation
    // provision is being calculated, which stays on the monthly ones.
    TQRH_EMP_TPBM_RECMGR *bases = (GetDemitidoNoMes() && !prProvFer) ? FDAOPBMResc.get() : FDAOPBM.get();
    const bool achou = bases && bases->FindField("BDCODEMP") >= 0 && bases->SearchKey("BDCODEMP", {Variant(prEmpresa)});
    if (achou) {
        Currency base = bases->FN("bdbase").AsCurrency();
        Currency faturamento = bases->FN("bdbasefat").AsCurrency();
        if (bases == FDAOPBM.get() && prAteCompetenciaAnterior) {
            // The relief share up to the month before: this month's bases less those of the month before.
            const std::string ant = std::to_string(IncReferencia(FReferencia, -1)), emp = std::to_string(prEmpresa);
            TSQLMGR::Emprestimo q;
            // The billing base belongs to the header row, so it is taken only in the half that
            // joins BDCHAVE = 1; the other half brings the remaining bases with a billing of 0. In
            // a single join the billing would be summed once for each detail row. The union is
            // "all" because equal rows must both count.
            q->CommandText(
                "select FAT.BDCODEMP, sum(FAT.BDBASEFAT) BDBASEFAT, sum(FAT.BDBASE) BDBASE from (select E.BDCODEMP, "
                "E.BDREF, E.BDBASEFAT, COALESCE(I.BDBASE,0) BDBASE from QRH_EMP_TPBM E left outer join "
                "QRH_EMP_TPBM_REC I on (E.BDCODEMP = I.BDCODEMP and E.BDREF = I.BDREF and I.BDCHAVE = 1) where "
                "E.BDREF = " +
                ant + " and E.BDCODEMP = " + emp +
                " union all select E.BDCODEMP, E.BDREF, 0 BDBASEFAT, COALESCE(I.BDBASE, 0) BDBASE from QRH_EMP_TPBM "
                "E left outer join QRH_EMP_TPBM_REC I on (E.BDCODEMP = I.BDCODEMP and E.BDREF = I.BDREF and "
                "I.BDCHAVE <> 1) where E.BDREF = " +
                ant + " and E.BDCODEMP = " + emp + ") FAT group by FAT.BDCODEMP ");
            if (!q->IsEmpty()) {
                // Both terms of the share are reduced together. If the bases read are 500 and 1000
                // and the month before had 200 and 400, the share is worked out from 300 and 600.
                base = base - q->FN("BDBASE").AsCurrency();
                faturamento = faturamento - q->FN("BDBASEFAT").AsCurrency();
            }
        }
        TParcelaPBM w = GetPercentualPBMAjustado({base, faturamento});
        // Only the reported percentage is rounded here; the rate is formed from the unrounded
        // pair. For a share of 1 out of 3 prPBM is 33.3333, while a rate of 20 becomes 20 x 2 / 3
        // = 13.3333 with a single rounding.
        prPBM = MulDiv(Currency::FromUnits(100), w.parte, w.total, 4);
        Currency reoneracao; // re-burden rate of the relieved share
        if (prCalc13) {
            // Three outcomes: above 0 the percentage read replaces the month's share, exactly 0
            // means nothing is relieved, and a negative value means no percentage applies, so the
            // share from the bases stays.
            const Currency d = GetPercentualDesoneracao13(FReferencia);
            if (d > Currency()) {
                w = {d, Currency::FromUnits(100)};
                prPBM = d;
            } else if (d.IsZero()) {
                // An empty share has a total of 0, which makes TaxaDesonerada return the
                // registered rate unchanged.
                w = {};
                prPBM = Currency();
            }
        } else if (prProvFer) {
            const Currency r = GetPercentualReoneracao(FReferencia);
            // The test leaves out the -1 that stands for "no percentage"; as a re-burden rate it
            // would lower the result.
            if (r > Currency())
                prReoneracao = reoneracao = r;
        }
        return calculo_empresa::TaxaDesonerada(prPercCad, w, reoneracao);
    }

    // No relief bases: the whole payroll is relieved.
    resultado = Currency();
    // The starting point is a rate of 0 with 100% relieved, and it remains so unless one of the
    // branches below finds a percentage that applies.
    prPBM = Currency::FromUnits(100);
    if (prCalc13) {
        const Currency d = GetPercentualDesoneracao13(FReferencia);
        if (d > Currency()) {
            // With a registered rate of 20 and 30% relieved, the 13th salary pays 20 x 70 / 100 =
            // 14. A percentage of 0 restores the full 20, and a negative one leaves the rate at 0.
            resultado = calculo_empresa::TaxaDesonerada(prPercCad, {d, Currency::FromUnits(100)}, Currency());
            prPBM = d;
        } else if (d.IsZero()) {
            resultado = prPercCad;
            prPBM = Currency();
        }
    } else if (prProvFer) {
        const Currency r = GetPercentualReoneracao(FReferencia);
        prReoneracao = r;
        // With the whole payroll relieved there is no unrelieved part to weigh, so a positive
        // re-burden rate is itself the result.
        if (r > Currency())
            resultado = r;
    }
    return resultado;
}

// Picks the latest row that starts at or before the month: with rows for 202501 and 202601, the
// month 202512 gets the one of 202501. The text doubles as the key by which LePercentualReoneracao
// knows whether it must query again.
std::string TCalculo::GetSQLReoneracao(int prReferencia) {
    return "SELECT FIRST 1 BDPERCREONERACAO, BDPERCDESONERACAO13 FROM QRH_BASE_TREONERACAO WHERE BDREF <= " +
           std::to_string(prReferencia) + " ORDER BY BDREF DESC";
}

namespace calculo_empresa {

//! The re-burden applies from 2025, and from April 2024 for the customisations of the 80000 range.
bool ReoneracaoVigente(int prReferencia) {
    return prReferencia >= 202501 ||
           (prReferencia >= 202404 && WP_PERSONALIZACAO_CODIGO >= 80000 && WP_PERSONALIZACAO_CODIGO < 90000);
}

} // namespace calculo_empresa

// Reads one column of the row in force for the month. It returns -1 when the rule does not apply
// yet or the table has no row; callers rely on that being different from 0, which is a configured
// percentage.
Currency TCalculo::LePercentualReoneracao(int prReferencia, const char *prColuna) {
    if (!calculo_empresa::ReoneracaoVigente(prReferencia))
        return Currency::FromUnits(-1);
    if (!FDAOReoneracao)
        FDAOReoneracao.reset(TSQLMGR::CreateMgr(nullptr));
    const std::string sql = GetSQLReoneracao(prReferencia);
    // The query runs again only when its text changes, that is, when the month does. Both
    // percentages are columns of the same row, so asking for one after the other costs a single
    // read.
    if (FSQLReoneracao != sql) {
        FDAOReoneracao->CommandText(sql);
        FSQLReoneracao = sql;
    }
    if (FDAOReoneracao->IsEmpty())
        return Currency::FromUnits(-1);
    FDAOReoneracao->First();
    return FDAOReoneracao->FN(prColuna).AsCurrency();
}

Currency TCalculo::GetPercentualReoneracao(int prReferencia) {
    return LePercentualReoneracao(prReferencia, "BDPERCREONERACAO");
}

// Callers must keep 0 and negative apart: 0 cancels the relief of the 13th salary, negative leaves
// it as it was.
Currency TCalculo::GetPercentualDesoneracao13(int prReferencia) {
    return LePercentualReoneracao(prReferencia, "BDPERCDESONERACAO13");
}

// Remembers each answer of LeCodEmpSuc, including the one that the company itself is to be used.
// The four arguments all take part in the lookup, so all four form the key; an entry found is
// returned without looking at the tables again.
int TCalculo::GetCodEmpSuc(int prEmp, int prRef, int prCodTpcc, int prPlanoCC) {
    const auto chave = std::make_tuple(prEmp, prRef, prCodTpcc, prPlanoCC);
    auto lida = FEmpresasSucessoras.find(chave);
    if (lida == FEmpresasSucessoras.end())
        lida = FEmpresasSucessoras.emplace(chave, LeCodEmpSuc(prEmp, prRef, prCodTpcc, prPlanoCC)).first;
    return lida->second;
}

// Follows a chain from the company's settings to the cost centre, from there to the CNPJ
// registered for it, and from the CNPJ to the linked company in force in the month. Wherever a
// link is missing the answer is prEmp, so the entry stays with the original company.
int TCalculo::LeCodEmpSuc(int prEmp, int prRef, int prCodTpcc, int prPlanoCC) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCONTABILIZASCP, BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = " +
                   std::to_string(prEmp) + " and BDREFEMP <= " + std::to_string(prRef) + " order by BDREFEMP DESC");
    if (q->IsEmpty() || !tabela::TextoParaBool(q->FN("BDCONTABILIZASCP").AsString()))
        return prEmp;

    // The plan given by the caller wins, and 0 asks for the company's own. It has to be read now,
    // because the same query object is reused below and its current row is lost.
    const int plano = prPlanoCC != 0 ? prPlanoCC : q->FN("BDCODCENTROS").AsInteger();
    if (plano <= 0)
        return prEmp;
    int centro = prCodTpcc;
    q->CommandText("select first 1 BDCTALON, BDTIPO from CENTROS_TPCC where BDCODCENTRO = " + std::to_string(plano) +
                   " and BDCODTPCC = " + std::to_string(prCodTpcc));
    // A cost centre with no row in the plan is not treated as synthetic: it keeps its own code and
    // goes on to the CNPJ lookup.
    if (!q->IsEmpty() && q->FN("BDTIPO").AsInteger() == 0) {
        // A synthetic cost centre: the entries go to its nearest analytic ancestor.
        std::string conta = q->FN("BDCTALON").AsString();
        centro = 0;
        // Each turn cuts the last level: from "1.2.03" it tries "1.2" and then "1". When no dot is
        // left and no ancestor served, the centre stays 0 and the original company is returned.
        for (auto ponto = conta.rfind('.'); ponto != std::string::npos; ponto = conta.rfind('.')) {
            conta = conta.substr(0, ponto);
            q->CommandText("select first 1 BDCODTPCC, BDTIPO from CENTROS_TPCC where BDCODCENTRO = " +
                           std::to_string(plano) + " and BDCTALON = " + QuotedStr(conta));
            // An ancestor that is missing, synthetic itself or without a code is passed over, and
            // the climb continues.
            if (!q->IsEmpty() && q->FN("BDTIPO").AsInteger() > 0 && q->FN("BDCODTPCC").AsInteger() > 0) {
                centro = q->FN("BDCODTPCC").AsInteger();
                break;
            }
        }
    }
    if (centro <= 0)
        return prEmp;

    q->CommandText("select first 1 BDCNPJTOM from QRH_BASE_TCUSTOM where BDCODCENTRO = " + std::to_string(plano) +
                   " and BDCODTPCC = " + std::to_string(centro));
    const std::string cnpj = q->IsEmpty() ? "" : Trim(q->FN("BDCNPJTOM").AsString());
    if (cnpj.empty())
        return prEmp;
    q->CommandText("select * from TEMPRESAS_SCP where BDIDENTIFICACAOSCP = " + QuotedStr(cnpj) +
                   " and BDCODEMP = " + std::to_string(prEmp));
    for (q->First(); !q->Eof(); q->Next()) {
        const TDateTime ini = q->FN("BDDATAINICIAL").AsDateTime(), fim = q->FN("BDDATAFINAL").AsDateTime();
        // A missing date leaves that side open. The comparison is by month, so a link that ends
        // within the month still covers that month. The first row that covers it decides.
        if ((ini.IsNull() || ini.Referencia() <= prRef) && (fim.IsNull() || fim.Referencia() >= prRef))
            return q->FN("BDCODEMPSCP").AsInteger();
    }
    return prEmp;
}

// Loads the cost centres valid on the given date for the employees selected. The two filters are
// SQL conditions on the company and employee columns, not bare codes, and a blank one sets no
// limit. Employees without a cost centre on the date are dropped by the test on bdordem.
void TCalculo::CarregaCCData(const std::string &prEmpresa, const std::string &prCol, TDateTime prData) {
    std::string sql =
        std::string(" select col.bdcodemp, col.bdcodcol,h.bdcodcentro,h.bdcodtpcc,h.bddataentrada,cc.bdctalon,"
                    "h.bdordem from qrh_emp_tcolcon col ") +
        " left outer join SP_QRH_CC_DATA(col.bdcodemp,col.bdcodcol," + SqlDate(prData) +
        ") h on (col.bdcodemp = h.bdcodemp and col.bdcodcol = h.bdcodcol) " +
        " join centros_tpcc cc on (cc.bdcodcentro = h.bdcodcentro and cc.bdcodtpcc = h.bdcodtpcc) " +
        " where h.bdordem is not null ";
    if (!Trim(prEmpresa).empty())
        sql += " and " + calculo_empresa::Qualifica(prEmpresa, "BDCODEMP");
    if (!Trim(prCol).empty())
        sql += " and " + calculo_empresa::Qualifica(prCol, "BDCODCOL");
    FDaoCCData->CommandText(sql);
    // Kept in employee order as an index: each employee's cost centre is asked for several times while he is
    // stored and posted, and a binary search finds it where a scan walked the page's rows (the first row of an
    // employee stays the one a scan found: the order within one employee is kept).
    FDaoCCData->SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

// An empty Variant tells "no cost centre loaded" apart from an order that happens to be 0.
Variant TCalculo::GetOrdemCCData() {
    if (!calculo_empresa::PosicionaCC(FDaoCCData.get(), GetCODEMP(), GetCODCOL()))
        return Variant();
    return FDaoCCData->FN("bdordem").Value();
}

// CarregaCCData must have run for the employee's selection; with no row for the current employee
// the answer is 0.
int TCalculo::GetCodCCOnline() {
    if (!calculo_empresa::PosicionaCC(FDaoCCData.get(), GetCODEMP(), GetCODCOL()))
        return 0;
    return FDaoCCData->FN("bdcodtpcc").AsInteger();
}

int TCalculo::GetCodPlanoCCOnline() {
    if (!calculo_empresa::PosicionaCC(FDaoCCData.get(), GetCODEMP(), GetCODCOL()))
        return 0;
    return FDaoCCData->FN("bdcodcentro").AsInteger();
}

std::string TCalculo::GetClassificacaoCC() {
    if (!calculo_empresa::PosicionaCC(FDaoCCData.get(), GetCODEMP(), GetCODCOL()))
        return "";
    return FDaoCCData->FN("bdctalon").AsString();
}

// The column to read varies and is named by GetCampoBaixaAutomatica, so its presence is checked
// before the search. An unnamed or absent column, or no row for the employee under this plan,
// gives 0.
int TCalculo::BaixaAutomatica(int prCodPlanoOnline) {
    const std::string campo = GetCampoBaixaAutomatica();
    if (!FDAOBaixaAutomatica || campo.empty() || FDAOBaixaAutomatica->FindField("BDCODEMP") < 0 ||
        FDAOBaixaAutomatica->FindField(campo) < 0)
        return 0;
    if (!FDAOBaixaAutomatica->SearchKey("bdcodemp;bdcodplanoonline", {Variant(GetCODEMP()), Variant(prCodPlanoOnline)}))
        return 0;
    return FDAOBaixaAutomatica->FN(campo).AsInteger();
}

// The list holds exactly one entry, with the net pay as its amount; without an interpreter the
// amount is 0, and without a cost centre the classification is empty and the plan 0.
TArrayBaixasCC TCalculo::GetArrayListaBaixa() {
    TIntCalc *interpretador = GetIntCalc();
    return {TBaixaCC{GetClassificacaoCC(), GetCodPlanoCCOnline(),
                     interpretador ? interpretador->GetLiquido() : Currency()}};
}

bool TCalculo::PrecisaContabilizar() {
    TIntCalc *interpretador = GetIntCalc();
    // A net pay other than 0 settles it. A net of 0 does not rule accounting out: earnings of 100
    // against deductions of 100 still have to be posted, which is why the items are looked at
    // next.
    if (interpretador && !interpretador->GetLiquido().IsZero())
        return true;
    if (!FVerbas)
        return false;
    for (const auto &item : *FVerbas) {
        if (item->wValor.IsZero())
            continue;
        // One item with a value and outside the excluded classes is enough. A result made only of,
        // say, "8.010" items needs no accounting, whatever their values.
        bool sem_contabilizacao = false;
        for (const char *classe : calculo_empresa::ClassesSemContabilizacao)
            sem_contabilizacao = sem_contabilizacao || item->ClaVer(classe);
        if (!sem_contabilizacao)
            return true;
    }
    return false;
}

} // namespace folha
