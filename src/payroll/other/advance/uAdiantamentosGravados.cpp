/*
 * Presents the stored salary advances to the payroll registry. An object is fixed to one payment
 * date or, with date 0, stands for the whole month. The fixed one narrows its SQL with a date
 * term, while the month one reads and counts payslips by listing the stored dates and asking the
 * one-date object of each. Counts and checks query QRHF_EMP_TADSAL directly, but deletion and
 * posting again go through TAdSalarioMGR. The objects are shared by reference for the life of the
 * process and do not change after construction, apart from a table description filled on first
 * use.
 */
#include "payroll/other/advance/uAdiantamentosGravados.h"

#include "payroll/other/advance/uAdSalarioDBMGR.h"
#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"
#include "payroll/other/advance/uSPAdiantaSalarioDBMGR.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <map>
#include <memory>
#include <mutex>

namespace folha {

namespace {

// Splits a YYYYMMDD key by division: 20240315 gives 2024, 3 and 15, hence '2024-03-15'. The quotes
// are part of the result, so it goes straight into an SQL text.
std::string DataSql(int prChave) {
    char t[40];
    std::snprintf(t, sizeof t, "'%04d-%02d-%02d'", prChave / 10000, prChave / 100 % 100, prChave % 100);
    return t;
}

// Reads the first column of the first row, so the statement must yield a row even when nothing
// matches, as count(*) does.
int Conta(const std::string &prSql, const std::vector<Variant> &prParams) {
    return ConexaoAtual()->Query(prSql, prParams).rows.at(0).at(0).AsInteger();
}

//! The advance dates (YYYYMMDD) of the month's stored advances of the company.
std::vector<int> Datas(int prEmp, int prRef) {
    std::vector<int> datas;
    for (const auto &l : ConexaoAtual()
                             ->Query("select distinct BDDATAAD from QRHF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ? "
                                     "order by 1",
                                     {Variant(prEmp), Variant(prRef)})
                             .rows) {
        // Rebuilds the key DataSql splits: 15 March 2024 becomes 2024 * 10000 + 3 * 100 + 15 =
        // 20240315.
        const TDateTime d = l[0].AsDateTime();
        datas.push_back(d.Year() * 10000 + d.Month() * 100 + d.Day());
    }
    return datas;
}

// Any code other than the value and proportional ones is reported as a percentage.
const char *Forma(int prTipo) {
    return prTipo == int(TTipoAdSal::tas_Valor)        ? "valor"
           : prTipo == int(TTipoAdSal::tas_Proporcial) ? "proporcional"
                                                       : "percentual";
}

class TAdiantamentoSalarialTipo final : public TTipoDeFolha {
public:
    explicit TAdiantamentoSalarialTipo(int prPagamento = 0, int prGrupos = 0)
        : FPagamento(prPagamento), FGrupos(prGrupos) {}
    std::string Nome() const override { return "adiantamento-salarial"; }
    std::string Descricao() const override { return "adiantamento salarial"; }
    TDateTime Pagamento() const override { return FPagamento ? DataDaChave(FPagamento) : TDateTime(); }
    //! One row per employee and date, read back by no later employee of the run.
    bool GravaEmSegundoPlano() const override { return true; }

    // A month has no single payment date to calculate for, so that kind answers null. For one
    // date, both forms are set together: the calculation finds stored advances by the date and
    // picks the salaries in force by its text.
    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        if (!FPagamento)
            return nullptr;
        auto *c = TCalculo::Create<TCalculo_AdiantamentoSalario>(prOwner);
        const TDateTime data = DataDaChave(FPagamento);
        c->SetDataAd(data);
        c->SetDataAdAmericano(DataAmericana(data));
        return c;
    }
    // Answers false and leaves the totals untouched when the calculation is of another class.
    bool TotaisDoLote(TCalculo &prCalculo, TotaisFolha &prTotais) const override {
        auto *c = dynamic_cast<TCalculo_AdiantamentoSalario *>(&prCalculo);
        if (!c)
            return false;
        const TTotaisLote l = c->TotaisDoLote();
        prTotais.colaboradores = l.Colaboradores;
        prTotais.proventos = l.Proventos;
        prTotais.descontos = l.Descontos;
        prTotais.liquido = l.Liquido;
        prTotais.inss = l.INSS;
        prTotais.irrf = l.IRRF;
        prTotais.fgts = l.FGTS;
        prTotais.debito = l.Debito;
        prTotais.credito = l.Credito;
        return true;
    }

    // Both ends of the employee range are included. The set holds an employee once even when the
    // month has two advances for him.
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l : ConexaoAtual()
                                 ->Query("select BDCODCOL from QRHF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ? and "
                                         "BDCODCOL between ? and ?" +
                                             Termo(),
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }

    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        // The month is read one date at a time, in ascending order, because the extras below are
        // keyed by employee code alone. An employee advanced on the 10th and on the 20th is
        // visited twice, each time with the data of that date.
        if (!FPagamento) {
            TotaisFolha totais;
            for (int d : Datas(prSelecao.empresa, prSelecao.competencia))
                totais.Soma(TipoDeFolhaAdiantamentoSalarial(d).LeHolerites(prSelecao, prVisita));
            return totais;
        }
        // The totals need none of the extras, so without a visitor the two queries that collect
        // them are skipped.
        if (!prVisita)
            return LeFolhaGravada(Tabelas(), prSelecao, nullptr);
        // What each payslip adds: the advance's form, amount and IR from the consultation of the month's
        // advances, and the deduction kind and the fixed advance from its header.
        std::map<int, AdiantamentoHolerite> extras;
        const TDateTime data = DataDaChave(FPagamento);
        {
            std::unique_ptr<TSPAdiataSalarioMGR> cons(TSPAdiataSalarioMGR::CreateMgr(nullptr));
            cons->SelectCalc("BDCODEMP = " + std::to_string(prSelecao.empresa), "", prSelecao.competencia);
            for (cons->First(); !cons->Eof(); cons->Next()) {
                // The consultation brings the whole month, so rows of other dates are passed over.
                // For a repeated employee the first row stands.
                if (cons->GetDATAAD() != data || extras.count(cons->GetCODCOL()))
                    continue;
                AdiantamentoHolerite a;
                a.data = data;
                a.forma = Forma(cons->GetTIPOAD());
                a.percentual_ou_valor = cons->GetVALPERCAD();
                a.base_irrf = cons->GetBASEIRAD();
                a.irrf = cons->GetVALORIRAD();
                // Provisional: the header query below replaces it for the employees it finds.
                a.deducao = "legal";
                extras[cons->GetCODCOL()] = a;
            }
        }
        // The inner select takes the latest fixed amount stated up to the advance's month. With
        // rows for 202401 and 202403, an advance of 202402 takes that of 202401; with no row it
        // yields NULL.
        for (const auto &l :
             ConexaoAtual()
                 ->Query("select A.BDCODCOL, A.BDTIPODEDUCAOFOLHA, (select first 1 X.BDVALORADSAL from "
                         "QRHF_EMP_TADSAL_FIXO X where X.BDCODEMP = A.BDCODEMP and X.BDCODCOL = A.BDCODCOL and "
                         "X.BDREFADSAL <= A.BDREFAD order by X.BDREFADSAL desc) from QRHF_EMP_TADSAL A where "
                         "A.BDCODEMP = ? and A.BDREFAD = ?" +
                             Termo("A."),
                         {Variant(prSelecao.empresa), Variant(prSelecao.competencia)})
                 .rows) {
            auto it = extras.find(l[0].AsInteger());
            if (it == extras.end())
                continue;
            // Only code 1 means the simplified deduction; NULL and other codes read as legal.
            it->second.deducao = !l[1].IsNull() && l[1].AsInteger() == 1 ? "simplificado" : "legal";
            // A NULL, zero or negative fixed amount does not mark the advance as fixed.
            it->second.fixo = !l[2].IsNull() && l[2].AsCurrency() > Currency();
        }
        // The reader hands out a const payslip, so a copy receives the extras before it goes to
        // the caller. A payslip without extras is passed on as read.
        return LeFolhaGravada(Tabelas(), prSelecao, [&](const Holerite &prHolerite) {
            Holerite h = prHolerite;
            if (auto it = extras.find(h.codcol); it != extras.end())
                h.adiantamento = it->second;
            prVisita(h);
        });
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        if (FPagamento)
            return ContaFolhaGravada(Tabelas(), prSelecao);
        // Sums the dates, so an employee with two advances in the month counts twice, in step with
        // the visits of LeHolerites.
        int n = 0;
        for (int d : Datas(prSelecao.empresa, prSelecao.competencia))
            n += TipoDeFolhaAdiantamentoSalarial(d).ContaHolerites(prSelecao);
        return n;
    }

    // An empty answer means the deletion may go ahead; a text is the reason for refusing it. When
    // the codes yield no condition, the checks cover the whole company.
    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        const std::string cols = CondicaoDosCodigos(prCols);
        const std::string dos = cols.empty() ? "" : " and " + cols;
        if (Conta("select count(*) from QRHF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ?" + Termo() + dos,
                  {Variant(prEmp), Variant(prRef)}) == 0)
            return "Não há adiantamento salarial gravado em " + MesAnoTexto(prRef) +
                   (FPagamento ? " pago em " + FormatDateTime("dd/mm/yyyy", DataDaChave(FPagamento)) : "") +
                   " para excluir.";
        // The month's normal payroll discounted these advances: it goes first.
        if (Conta("select count(*) from QRHF_EMP_TFOLHANORMAL F where F.BDCODEMP = ? and F.BDREFFN = ? and exists "
                  "(select 1 from QRHF_EMP_TADSAL A where A.BDCODEMP = F.BDCODEMP and A.BDCODCOL = F.BDCODCOL and "
                  "A.BDREFAD = F.BDREFFN" +
                      Termo("A.") + ")" + (cols.empty() ? "" : " and " + CondicaoDosCodigos(prCols, "F.BDCODCOL")),
                  {Variant(prEmp), Variant(prRef)}) > 0)
            return "Há folha normal gravada em " + MesAnoTexto(prRef) +
                   ", que desconta este adiantamento: exclua antes a folha normal.";
        return "";
    }
    // With a fixed date the month plays no part: the date alone selects what goes. The month kind
    // collects its dates first and then deletes them one by one.
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        const std::vector<int> datas = FPagamento ? std::vector<int>{FPagamento} : Datas(prEmp, prRef);
        std::unique_ptr<TAdSalarioMGR> mgr(TAdSalarioMGR::CreateMgr(nullptr));
        // The ordinary employees always; the terminated, the away and those on vacation when asked for.
        TParCalculo filtro;
        // Each group is one bit, and its filter is lifted when the bit is set. With prGrupos 5 (1
        // + 4) the terminated, the transferred and those on vacation are taken, while those away
        // stay filtered out.
        filtro.wFiltraRescisoes = (FGrupos & geaDemitidos) ? 2 : 0;
        filtro.wFiltraTransferencias = !(FGrupos & geaDemitidos);
        filtro.wFiltraSituacoes = !(FGrupos & geaAfastados);
        filtro.wFiltraFerias = !(FGrupos & geaFerias);
        for (int d : datas)
            mgr->ProcessoExclusao("BDCODEMP = " + std::to_string(prEmp), CondicaoDosCodigos(prCols),
                                  DataAmericana(DataDaChave(d)), filtro);
    }

    // Counts headers, not employees, over an inclusive range of months: two advances of one
    // employee are 2.
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return Conta("select count(*) from QRHF_EMP_TADSAL where BDCODEMP = ? and BDREFAD between ? and ?" + Termo(),
                     {Variant(prEmp), Variant(prDe), Variant(prAte)});
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TAdSalarioMGR::CreateMgr(nullptr));
    }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        return LancamentosGravados(Tabelas(), prEmp, prDe, prAte);
    }

private:
    int FPagamento; //!< YYYYMMDD; 0: every date of the month
    int FGrupos;    //!< the groups a deletion also takes (TGrupoExclusaoAdSal)

    std::string Termo(const std::string &prAlias = "") const {
        // The alias is passed with its dot: "A." gives " and A.BDDATAAD = '2024-03-15'". The text
        // opens with "and", so it must follow an existing condition; for the month kind it is
        // empty.
        return FPagamento ? " and " + prAlias + "BDDATAAD = " + DataSql(FPagamento) : "";
    }
    const TabelasDaFolha &Tabelas() const {
        // The kinds are shared, so two threads may ask for the first time at once. call_once lets
        // one fill the description while the other waits, and afterwards it is only read.
        std::call_once(FFeitas, [this] {
            TabelasDaFolha &f = FTabelas;
            f.cabecalho = "QRHF_EMP_TADSAL";
            f.mes = "BDREFAD";
            f.termo = Termo();
            f.ordem = "BDCODEMP, BDCODCOL, BDDATAAD";
            // The reduced base is used unless it is NULL or 0: with 0 there and 1500 in BDBASEIRAD
            // the base is 1500.
            f.bases = "0, 0, coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBASEIRAD), F.BDVALORIRAD, 0, 0";
            f.liquido = "F.BDLIQUIDO";
            f.itens = "QRHF_EMP_TVERBAAD", f.item_referencia = "BDREFVAD", f.item_valor = "BDVALVAD";
            f.vinculos = "AD";
            f.tipo = "Adiantamento salarial";
        });
        return FTabelas;
    }
    mutable std::once_flag FFeitas;
    mutable TabelasDaFolha FTabelas;
};

} // namespace

// Built on the first call and kept; with date 0 and no groups it stands for every date of the
// month.
const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial() {
    static const TAdiantamentoSalarialTipo todos;
    return todos;
}

const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial(int prPagamento) {
    return TipoDeFolhaAdiantamentoSalarial(prPagamento, 0);
}

const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial(int prPagamento, int prGrupos) {
    // One kind per date and groups, kept for the process's life (the commands name few dates).
    static std::mutex m;
    static std::map<std::pair<int, int>, std::unique_ptr<TAdiantamentoSalarialTipo>> tipos;
    const std::lock_guard<std::mutex> trava(m);
    // A new pair gets an empty pointer here, which the test below fills. Entries are not erased
    // and the objects live on the heap, so references already handed out stay valid as the map
    // grows. The lock covers both steps.
    auto &t = tipos[{prPagamento, prGrupos}];
    if (!t)
        t = std::make_unique<TAdiantamentoSalarialTipo>(prPagamento, prGrupos);
    return *t;
}

// Reads the manager's report rows into plain structures, so the result outlives the manager.
std::vector<TCreditoTrabalhadorAdto> CreditoTrabalhadorDosAdiantamentos(int prEmp, const std::vector<int> &prCols,
                                                                        int prRef) {
    std::unique_ptr<TAdSalarioMGR> mgr(TAdSalarioMGR::CreateMgr(nullptr));
    // All report filters are left open: only the company, the codes and the month narrow the rows.
    mgr->SetFiltrosRelatorio(TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", "");
    mgr->Select_Dados_Relatorio("BDCODEMP = " + std::to_string(prEmp), CondicaoDosCodigos(prCols), prRef, 0);
    std::vector<TCreditoTrabalhadorAdto> r;
    for (mgr->First(); !mgr->Eof(); mgr->Next()) {
        TCreditoTrabalhadorAdto c;
        c.data = mgr->FN("BDDATA").AsDateTime();
        c.colaborador = mgr->FN("BDCODCOL").AsInteger();
        c.verba = mgr->FN("BDCODVER").AsInteger();
        c.nome = mgr->FN("BDNOMCOL").AsString();
        c.cpf = mgr->FN("BDCPFCOL").AsString();
        c.descricao = mgr->FN("BDDESCVER").AsString();
        c.valor = mgr->FN("BDVALORVERBA").AsCurrency();
        r.push_back(c);
    }
    return r;
}

} // namespace folha
