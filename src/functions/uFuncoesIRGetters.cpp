// The IR results as the record managers, reports and formulas read them after the calculation, the
// dependants of the employee, and the vocabulary names of income tax and dependants.
#include "functions/uFuncoesIRContexto.h"

#include "engine/uVocabulario.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

using T = TTipoCalculoRH;

//! The role item's result: the first of its formulas (auxiliary reference, reference, value) that
//! names the result gives the matching amount; none, 0. Without the item, the published result.
Currency PorVerba(TIntCalc &p, int prVerba, const std::string &prNome) {
    // A zero code, as the VerbaIr helpers give without a contract, never reaches GetVerba, so the
    // published result answers.
    TVerbaCalc *v = p.FVerbasCalc && prVerba > 0 ? p.FVerbasCalc->GetVerba(prVerba) : nullptr;
    if (!v)
        return p.fValorIRFormula(prNome);
    // The formula text is lowered but the name searched is not, so callers must pass it in lower
    // case. The order of the three tests matters: an item that names the result in both its
    // auxiliary reference and its value answers with wRefAux.
    if (LowerCase(v->wFormRefAux).find(prNome) != std::string::npos)
        return v->wRefAux;
    if (LowerCase(v->wFormRef).find(prNome) != std::string::npos)
        return v->wRef;
    if (LowerCase(v->wFormVal()).find(prNome) != std::string::npos)
        return v->wValor;
    // An item that exists but names the result in none of its formulas answers 0; it does not fall
    // back to the published result, which serves only when there is no item.
    return Currency();
}

// These three give 0 when no contract is attached, which PorVerba takes as "no item".
int VerbaIrNormal(TIntCalc &p) { return p.FColCon ? p.FColCon->GetVerbaIrNormal() : 0; }
int VerbaIr13(TIntCalc &p) { return p.FColCon ? p.FColCon->GetVerbaIr13() : 0; }
int VerbaIrFerias(TIntCalc &p) { return p.FColCon ? p.FColCon->GetVerbaIrFerias() : 0; }

//! The 13th-salary IR items of a complement (class 9.010.1.A): the sum of a part of them.
Currency SomaComplemento13(TIntCalc &p, bool prRefAux) {
    // prRefAux picks what is added: the auxiliary reference, where GetBaseIR13 looks for the base,
    // or the value, where GetValIR13 looks for the tax. With no items loaded the sum stays 0 and
    // those callers turn to the item of the 13th salary.
    Currency soma;
    if (p.FVerbasCalc)
        for (const auto &v : *p.FVerbasCalc)
            if (v->ClaVer("9.010.1.A"))
                soma += prRefAux ? v->wRefAux : v->wValor;
    return soma;
}

//! A cached amount, or the value a computation gives (then cached under the reference).
template <class F> Currency Cacheado(TIntCalc &p, const std::string &prNome, F &&prCalcula) {
    // A hit is decided by the presence of the name, not by its amount, so a cached 0 is returned
    // and not computed again.
    Currency v;
    if (ir::Cache(p, p.FReferencia, prNome, v))
        return v;
    v = prCalcula();
    // The key is the running reference plus the name alone. Two computations that share a name
    // would read each other's amount, so each caller needs a name of its own.
    p.FListaForm.Add(p.FReferencia, prNome, Variant(v));
    return v;
}

//! The employee's vacation rows of the reference (vacation paid in the payroll), combined by prJunta.
template <class F> Currency FeriasNaFolha(TIntCalc &p, const std::string &prNome, F &&prJunta) {
    // The rows are walked once per reference and name; later calls take the combined amount from
    // the cache.
    return Cacheado(p, prNome, [&] {
        Currency r;
        ir::LinhasDoColaborador(p.Raiz()->FDAOFerRef, p.GetCODEMP(), p.GetCODCOL(), [&](TDAOFactory &d) {
            // The walk brings the employee's rows of other references too; only those of the
            // running one reach prJunta. Without a matching row, r stays 0 and that 0 is cached.
            if (d.FN("BDREFFE").AsInteger() == p.FReferencia)
                prJunta(r, d);
        });
        return r;
    });
}

//! The salary advances paid in the payroll: only in the normal payroll and its descendants.
TDAOFactory *AdiantamentosNaFolha(TIntCalc &p) {
    // The three kinds are compared one by one; for any other, the null reader below goes to the
    // row walk in place of the advances.
    const bool folha = p.FTipoFolha == T::tcalcFolhaNormal || p.FTipoFolha == T::tcalcRescisao ||
                       p.FTipoFolha == T::tcalcFolhaComplementar;
    return folha ? p.Raiz()->FDAOVerbaAdSal : nullptr;
}

// Takes the highest figure instead of a sum: rows with 1000, 1000 and 800 give 1000. The start at
// 0 is also the floor, so negative figures never come out.
Currency MaiorDoAdiantamento(TIntCalc &p, const char *prColuna) {
    Currency maior;
    ir::LinhasDoColaborador(AdiantamentosNaFolha(p), p.GetCODEMP(), p.GetCODCOL(),
                            [&](TDAOFactory &d) { maior = std::max(maior, d.FN(prColuna).AsCurrency()); });
    return maior;
}

} // namespace

// --- results of the passes -----------------------------------------------------------------------------------

Currency TIntCalc::GetValIR() { return PorVerba(*this, VerbaIrNormal(*this), "valorirn"); }
// The complement's items come first. Only when their sum is exactly 0 is the 13th-salary item
// consulted, so items that cancel each other out count as none.
Currency TIntCalc::GetValIR13() {
    const Currency c = SomaComplemento13(*this, false);
    return c.IsZero() ? PorVerba(*this, VerbaIr13(*this), "valorir13") : c;
}
Currency TIntCalc::GetValIRFe() { return PorVerba(*this, VerbaIrFerias(*this), "valorirfe"); }
Currency TIntCalc::GetAliqIR() { return PorVerba(*this, VerbaIrNormal(*this), "aliqirn"); }
Currency TIntCalc::GetAliqIR13() { return PorVerba(*this, VerbaIr13(*this), "aliqir13"); }
Currency TIntCalc::GetAliqIRFe() { return PorVerba(*this, VerbaIrFerias(*this), "aliqirfe"); }
Currency TIntCalc::GetBaseIR() { return PorVerba(*this, VerbaIrNormal(*this), "baseir"); }
// Same precedence as GetValIR13, but over the auxiliary references of the complement's items, so
// base and tax of a complement come from the same rows.
Currency TIntCalc::GetBaseIR13() {
    const Currency c = SomaComplemento13(*this, true);
    return c.IsZero() ? PorVerba(*this, VerbaIr13(*this), "baseir13") : c;
}
Currency TIntCalc::GetBaseIRFe() { return PorVerba(*this, VerbaIrFerias(*this), "baseirfe"); }
// From here to GetParcelaDeduzirIR no payroll item is consulted: the figures are read straight
// from the published results.
Currency TIntCalc::GetBaseBrutaIR() { return fValorIRFormula("basebrutair"); }
Currency TIntCalc::GetBaseBrutaIR13() { return fValorIRFormula("basebrutair13"); }
Currency TIntCalc::GetBaseBrutaIRFe() { return fValorIRFormula("basebrutairfe"); }
Currency TIntCalc::GetBaseIRIntegralTA() { return fValorIRFormula("baseirintegralta"); }
Currency TIntCalc::GetDepIrCalc() { return fValorIRFormula("depircalc"); }
Currency TIntCalc::GetDepIrCalc13() { return fValorIRFormula("depircalc13"); }
Currency TIntCalc::GetDepIrCalcFe() { return fValorIRFormula("depircalcFe"); }
Currency TIntCalc::GetDepIrCalcN() { return fValorIRFormula("depircalcN"); }
Currency TIntCalc::GetParcelaDeduzirIR() { return fValorIRFormula("parceladeduzirir"); }

// --- vacation paid in the payroll -------------------------------------------------------------------------

Currency TIntCalc::GetValIRFeFol() {
    return FeriasNaFolha(*this, "valirferfol", [this](Currency &r, TDAOFactory &d) {
        const Currency v = d.FN("BDVALORIRRFE").AsCurrency();
        // Apportioning applies row by row, before the sum, and only when both the total and the
        // part are above 0; otherwise the row's tax enters whole.
        r += FTotalProporc > Currency() && FValorProporc > Currency() ? CalcProporcTomador(v) : v;
    });
}
Currency TIntCalc::GetAliqIRFeFol() {
    // Rates do not add up: two vacation rows at 7.5 and 15 give 15, the higher one, while bases
    // and taxes of the same rows are summed.
    return FeriasNaFolha(*this, "aliqirferfol",
                         [](Currency &r, TDAOFactory &d) { r = std::max(r, d.FN("BDALIQIRRFE").AsCurrency()); });
}
Currency TIntCalc::GetBaseIRFeFol() {
    return FeriasNaFolha(*this, "baseirferfol",
                         [](Currency &r, TDAOFactory &d) { r += d.FN("BDBASEIRRFE").AsCurrency(); });
}

// --- vacation paid outside the calculation --------------------------------------------------------------------

Currency TIntCalc::IrOutros(const std::string &prFormula) {
    // One call fills the three amounts by reference and the name then picks one. Without a
    // contract they keep their initial 0, and a name other than the three also gives 0. Nothing is
    // cached here.
    Currency base, valor, dep;
    if (FColCon)
        FColCon->OutrosValoresIR(base, valor, dep);
    const std::string nome = LowerCase(prFormula);
    return nome == "baseirferout" ? base : nome == "valirferout" ? valor : nome == "depirfer" ? dep : Currency();
}
Currency TIntCalc::GetBaseIROutros() {
    // A cached amount wins even when it is 0, since the test is on presence. A miss is computed
    // through IrOutros and not stored, so the next call computes it again; the two getters below
    // work alike.
    Currency v;
    return ir::Cache(*this, FReferencia, "baseirferout", v) ? v : IrOutros("baseirferout");
}
Currency TIntCalc::GetValorIROutros() {
    Currency v;
    return ir::Cache(*this, FReferencia, "valirferout", v) ? v : IrOutros("valirferout");
}
Currency TIntCalc::GetDepIrFer() {
    Currency v;
    return ir::Cache(*this, FReferencia, "depirfer", v) ? v : IrOutros("depirfer");
}

// --- salary advances paid in the payroll --------------------------------------------------------------------

Currency TIntCalc::GetBaseIrAdiantamentoFolha() { return MaiorDoAdiantamento(*this, "BDBASEIRAD"); }
Currency TIntCalc::GetPercIrAdiantamentoFolha() { return MaiorDoAdiantamento(*this, "BDPERCIRAD"); }
Currency TIntCalc::GetValorIrAdiantamentoFolha() {
    // The tax repeats on every item row of an advance: each advance date counts once.
    Currency soma;
    // Holds the date of the last row counted; primeira keeps the first row from being compared
    // with a date that no row has set.
    TDateTime ultima;
    bool primeira = true;
    ir::LinhasDoColaborador(AdiantamentosNaFolha(*this), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
        const TDateTime data = d.FN("BDDATAAD").AsDateTime();
        // Only the previous counted date is compared, so the rows of one advance must come
        // together. Rows dated 10, 10 and 20 with tax 50, 50 and 30 give 80, not 130.
        if (!primeira && data == ultima)
            return;
        soma += d.FN("BDVALORIRAD").AsCurrency();
        ultima = data;
        primeira = false;
    });
    return soma;
}

// --- self-employed and other employments ------------------------------------------------------------------------

Currency TIntCalc::GetPercIRAut() {
    // Only a self-employed payment has an IR share of its service; the other kinds answer 0.
    return Cacheado(*this, "perciraut", [this] {
        // The match is on the exact class name. The 0 of the other kinds is cached like a real
        // percentage, so the test runs once per reference.
        return FColCon && FColCon->ClassName() == "TCalculo_Autonomo" ? ir::ColunaMoeda(FColCon, "BDPERTRANSPIRTER")
                                                                      : Currency();
    });
}

Currency TIntCalc::GetBaseIrrfNMultVinc() { return ir::GetBaseIrrfNMultVinc(FColCon); }

// --- dependants ------------------------------------------------------------------------------------------------------

void TIntCalc::NroDep(int &prDepIR, int &prDepSF, int &prDepSaude, int prRef) {
    // The outputs are cleared before any return, so callers get zeros and not their old values
    // when there is no employee or no dependant.
    prDepIR = prDepSF = prDepSaude = 0;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // Only both codes at 0 mean that no employee is positioned; a single 0 still goes on to the
    // count.
    if (emp == 0 && col == 0)
        return;
    const int ref = prRef > 0 ? prRef : FReferencia;
    // A dependant counts from the month of his IR (resp. registration) reference on.
    if (FColCon && FColCon->LeuSelecao()) { // read with the selection
        // The map is keyed by the pair company and employee. An employee missing from it has no
        // dependants in the selection and keeps the zeros.
        const auto &todos = *FColCon->FDependentesSelecao;
        const auto seus = todos.find({emp, col});
        if (seus != todos.end())
            for (const TCalculo::TDependenteSelecao &d : seus->second) {
                // Each condition adds 1 or 0, so one dependant may enter all three counts. With
                // RefIR 202403 he is left out at reference 202402 and counted from 202403 on; the
                // other two counts go by Ref.
                prDepIR += d.IR && d.RefIR <= ref;
                prDepSF += d.SF && d.Ref <= ref;
                prDepSaude += d.Saude && d.Ref <= ref;
            }
        // Returns even when the employee was not found, so a run that read its selection never
        // queries the table per employee.
        return;
    }
    TSQLMGR::Emprestimo q;
    // Applies the same rules as the list above. A missing IR reference falls back to the
    // registration one and then to 0, which counts the dependant from any month. Parameters are
    // positional: the reference three times, then company and employee.
    q->CommandText("select "
                   "sum(case when BDDEPIRDPN = 'TRUE' and coalesce(BDREFIRDPN, BDREFDPN, 0) <= ? "
                   "then 1 else 0 end) as DEPIR, "
                   "sum(case when BDSALFAMDPN = 'TRUE' and coalesce(BDREFDPN, 0) <= ? then 1 else 0 end) as DEPSF, "
                   "sum(case when BDPLANOSAUDEDPN = 'TRUE' and coalesce(BDREFDPN, 0) <= ? then 1 else 0 end) as "
                   "DEPSAUDE from QRH_EMP_TDEP where BDCODEMP = ? and BDCODCOL = ?",
                   {Variant(ref), Variant(ref), Variant(ref), Variant(emp), Variant(col)});
    if (!q->Eof()) {
        prDepIR = q->FN("DEPIR").AsInteger();
        prDepSF = q->FN("DEPSF").AsInteger();
        prDepSaude = q->FN("DEPSAUDE").AsInteger();
    }
}

// Shares the "depir" cache entry with the vocabulary name called without an argument, so whichever
// runs first counts for both.
int TIntCalc::GetDepIR() {
    int i = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "depir", i))
        return int(FListaForm.GetFormulaCalc(i).Value().AsInteger());
    int ir = 0, sf = 0, saude = 0;
    NroDep(ir, sf, saude);
    // The family-allowance and health-plan counts are the family allowance's own names.
    FListaForm.Add(FReferencia, "depir", Variant(ir));
    return ir;
}

namespace {

using enum TCacheNome;

// Only reads what the passes have published; asking for one of these names does not start an IR
// pass here.
Variant IRNome(TIntCalc &p, const char *prNome) { return Variant(p.fValorIRFormula(prNome)); }

//! The gross-up names need the amount and the percentage.
void ExigeDoisArgumentos(TArgs &a) {
    // Must run before the arguments are read by index. Arguments beyond the second are accepted
    // and ignored.
    if (a.Count() < 2)
        throw EDadosInvalidos("Falta de parâmetros");
}

//! The income-tax dependants of a reference: "depir" with a reference argument is cached under the name
//! followed by the argument's text.
Variant DependentesIR(TIntCalc &p, TArgs &a) {
    // No argument, 0 or a negative one all mean the running reference, and then the plain "depir"
    // key is used.
    const int ref = a.Count() > 0 ? int(a[0].AsInteger()) : 0;
    // depir(202401) is kept as "depir202401", apart from the plain "depir", so counts for
    // different months do not overwrite each other.
    const std::string chave = ref > 0 ? "depir" + Trim(a.SourceText(0)) : "depir";
    int i = 0;
    // The entry is filed under the running reference, not under the one asked for; the latter
    // shows only in the key.
    if (p.FListaForm.FormulaCalculada(p.FReferencia, chave, i))
        return Variant(p.FListaForm.GetFormulaCalc(i).Value().AsInteger());
    int ir = 0, sf = 0, saude = 0;
    p.NroDep(ir, sf, saude, ref);
    p.FListaForm.Add(p.FReferencia, chave, Variant(ir));
    return Variant(ir);
}

// The constant exists for its initialiser, which registers the names when the program's statics
// are set up, before any formula is evaluated.
const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvImpostos, "imposto de renda e dependentes",
    {
        // results of the IR passes (the computation keeps them in the cache itself)
        {"baseir", [](TIntCalc &p, TArgs &) { return IRNome(p, "baseir"); }},
        {"baseir13", [](TIntCalc &p, TArgs &) { return IRNome(p, "baseir13"); }},
        {"baseirfe", [](TIntCalc &p, TArgs &) { return IRNome(p, "baseirfe"); }},
        {"basebrutair", [](TIntCalc &p, TArgs &) { return IRNome(p, "basebrutair"); }},
        {"basebrutair13", [](TIntCalc &p, TArgs &) { return IRNome(p, "basebrutair13"); }},
        {"basebrutairfe", [](TIntCalc &p, TArgs &) { return IRNome(p, "basebrutairfe"); }},
        {"valorirn", [](TIntCalc &p, TArgs &) { return IRNome(p, "valorirn"); }},
        {"valorir13", [](TIntCalc &p, TArgs &) { return IRNome(p, "valorir13"); }},
        {"valorirfe", [](TIntCalc &p, TArgs &) { return IRNome(p, "valorirfe"); }},
        {"aliqirn", [](TIntCalc &p, TArgs &) { return IRNome(p, "aliqirn"); }},
        {"aliqir13", [](TIntCalc &p, TArgs &) { return IRNome(p, "aliqir13"); }},
        {"aliqirfe", [](TIntCalc &p, TArgs &) { return IRNome(p, "aliqirfe"); }},
        // other employments, self-employed services
        {"baseirmv", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseIrrfNMultVinc()); }, cnCalculado,
         VarType::Money},
        {"perciraut", [](TIntCalc &p, TArgs &) { return Variant(p.GetPercIRAut()); }},
        // alimony grossed up by the IR rate
        {"correcaoaliqpensaon",
         [](TIntCalc &p, TArgs &a) {
             // The check comes first so that a short call ends in the exception and not in a read
             // past the arguments given.
             ExigeDoisArgumentos(a);
             return Variant(p.CorrecaoAliquotaPensaoFN(a[0].AsCurrency(), a[1].AsCurrency()));
         }},
        {"correcaoaliqpensao13",
         [](TIntCalc &p, TArgs &a) {
             ExigeDoisArgumentos(a);
             return Variant(p.CorrecaoAliquotaPensao13(a[0].AsCurrency(), a[1].AsCurrency()));
         }},
        {"correcaoaliqpensaofe",
         [](TIntCalc &p, TArgs &a) {
             ExigeDoisArgumentos(a);
             return Variant(p.CorrecaoAliquotaPensaoFE(a[0].AsCurrency(), a[1].AsCurrency()));
         }},
        {"pensaojudadsalariofol",
         [](TIntCalc &p, TArgs &) { return Variant(p.GetValorPensaoAdSalFolha("pensaojudadsalariofol")); },
         cnCalculado, VarType::Money},
        {"pensaoalimadsalariofol",
         [](TIntCalc &p, TArgs &) { return Variant(p.GetValorPensaoAdSalFolha("pensaoalimadsalariofol")); },
         cnCalculado, VarType::Money},
        // salary advances and vacation paid in the payroll
        {"baseirrfadsalariofolha", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseIrAdiantamentoFolha()); },
         cnCalculado, VarType::Money},
        {"percirrfadsalariofolha", [](TIntCalc &p, TArgs &) { return Variant(p.GetPercIrAdiantamentoFolha()); },
         cnCalculado, VarType::Money},
        {"valirrfadsalariofolha", [](TIntCalc &p, TArgs &) { return Variant(p.GetValorIrAdiantamentoFolha()); },
         cnCalculado, VarType::Money},
        {"baseirferfol", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseIRFeFol()); }},
        {"aliqirferfol", [](TIntCalc &p, TArgs &) { return Variant(p.GetAliqIRFeFol()); }},
        {"valirferfol", [](TIntCalc &p, TArgs &) { return Variant(p.GetValIRFeFol()); }},
        // dependants
        {"depir", [](TIntCalc &p, TArgs &a) { return DependentesIR(p, a); }},
    });

using enum TTipoNome;
// Describes the names registered above, so a name added or renamed there needs its line here. The
// two numbers are 0, 0 for names without arguments and 0, 1 for the optional reference of "depir";
// the alimony corrections carry -1, -1 and have their count checked by ExigeDoisArgumentos.
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"baseir", tnMoeda, 0, 0, "", "base do IRRF do mês (após as deduções)"},
    {"baseir13", tnMoeda, 0, 0, "", "base do IRRF do 13º salário"},
    {"baseirfe", tnMoeda, 0, 0, "", "base do IRRF das férias"},
    {"basebrutair", tnMoeda, 0, 0, "", "base bruta do IRRF do mês"},
    {"basebrutair13", tnMoeda, 0, 0, "", "base bruta do IRRF do 13º salário"},
    {"basebrutairfe", tnMoeda, 0, 0, "", "base bruta do IRRF das férias"},
    {"valorirn", tnMoeda, 0, 0, "", "IRRF retido no mês"},
    {"valorir13", tnMoeda, 0, 0, "", "IRRF retido no 13º salário"},
    {"valorirfe", tnMoeda, 0, 0, "", "IRRF retido nas férias"},
    {"aliqirn", tnTaxa, 0, 0, "", "alíquota do IRRF do mês"},
    {"aliqir13", tnTaxa, 0, 0, "", "alíquota do IRRF do 13º salário"},
    {"aliqirfe", tnTaxa, 0, 0, "", "alíquota do IRRF das férias"},
    {"baseirmv", tnMoeda, 0, 0, "", "base do IRRF do mês paga pelos outros vínculos"},
    {"perciraut", tnTaxa, 0, 0, "", "percentual do IR do serviço de transportador autônomo"},
    {"correcaoaliqpensaon", tnMoeda, -1, -1, "pensão, alíquota",
     "pensão do mês corrigida pela alíquota do IR (exige os dois argumentos)"},
    {"correcaoaliqpensao13", tnMoeda, -1, -1, "pensão, alíquota",
     "pensão corrigida pela alíquota do IR do 13º salário (exige os dois argumentos)"},
    {"correcaoaliqpensaofe", tnMoeda, -1, -1, "pensão, alíquota",
     "pensão corrigida pela alíquota do IR das férias (exige os dois argumentos)"},
    {"pensaojudadsalariofol", tnMoeda, 0, 0, "", "pensão judicial descontada no adiantamento salarial do mês"},
    {"pensaoalimadsalariofol", tnMoeda, 0, 0, "", "pensão alimentícia descontada no adiantamento salarial do mês"},
    {"baseirrfadsalariofolha", tnMoeda, 0, 0, "", "base do IRRF do adiantamento salarial pago no mês"},
    {"percirrfadsalariofolha", tnTaxa, 0, 0, "", "alíquota do IRRF do adiantamento salarial pago no mês"},
    {"valirrfadsalariofolha", tnMoeda, 0, 0, "", "IRRF retido no adiantamento salarial pago no mês"},
    {"baseirferfol", tnMoeda, 0, 0, "", "base do IRRF das férias pagas na folha"},
    {"aliqirferfol", tnTaxa, 0, 0, "", "alíquota do IRRF das férias pagas na folha"},
    {"valirferfol", tnMoeda, 0, 0, "", "IRRF das férias pagas na folha"},
    {"depir", tnInteiro, 0, 1, "referência AAAAMM", "dependentes para o IR (na referência dada)"},
});

} // namespace

} // namespace folha
