/*
 * Registers, simulates and calculates self-employed services, reads the stored calculations back,
 * and edits the item lists the calculation draws on. Registration and simulation share one check
 * and one insert; the first leaves the row, the second rolls it back. The month's run takes
 * service keys from one calculator, stores each service under a savepoint and commits in batches.
 * The readers build on one from/where text and one sort order, so the count, the keys and the
 * pages agree on the same services. Everything here works on ConexaoAtual(), and only the
 * simulation and the run open transactions of their own.
 */
#include "payroll/other/selfemployed/uServicosAutonomos.h"

#include "payroll/other/selfemployed/uLancamentoVerbasAutonomosDBMGR.h"
#include "payroll/other/selfemployed/uVerbasCalculoAutonomoDBMGR.h"
#include "platform/jovcomp/uEditVerbaSearch.h"
#include "platform/ombrel/uEditColCon.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace folha {

namespace {

// Joins codes for an SQL in-list, so 3, 7 and 12 give "3, 7, 12". The codes go in as text rather
// than as bound values, which works because they are integers and need no quoting. An empty vector
// gives an empty string, and "in ()" is not valid SQL, so the caller must test for it first.
std::string ListaSql(const std::vector<int> &prCodigos) {
    std::string s;
    for (int c : prCodigos)
        s += (s.empty() ? "" : ", ") + std::to_string(c);
    return s;
}

// Formats a date as dd/mm/yyyy for the messages; the ten characters and the terminator fit in the
// 16 bytes, and snprintf cuts anything longer.
std::string Dia(TDateTime d) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return t;
}

} // namespace

// The empty answer is what GravaVerbaTerceiro and ConsultaVerbasTerceiro take as "not registered"
// before they go on.
std::string NomeDoTerceiro(int prTer) {
    const TQueryResult r = ConexaoAtual()->Query("select BDNOMTER from TTERCEIRO where BDCODTER = ?", {Variant(prTer)});
    return r.rows.empty() ? "" : r.rows[0][0].AsString();
}

// Stops at the first rule broken, so the user gets one reason at a time. It only reads, so a
// refusal leaves nothing to undo; RegistraServico and SimulaServico both call it before their
// insert.
void ConfereNovoServico(const TNovoServico &s) {
    TConexao &con = *ConexaoAtual();
    if (con.Query("select 1 from TEMPRESAS where BDCODEMP = ?", {Variant(s.CodEmp)}).rows.empty())
        throw EDadosInvalidos("A empresa " + std::to_string(s.CodEmp) + " não existe neste banco");
    const TQueryResult t =
        con.Query("select BDNOMTER, BDCPFTER from TTERCEIRO where BDCODTER = ?", {Variant(s.CodTer)});
    if (t.rows.empty())
        throw EDadosInvalidos("O autônomo " + std::to_string(s.CodTer) + " não está cadastrado");
    const std::string cpf = t.rows[0][1].IsNull() ? "" : t.rows[0][1].AsString();
    // A CPF made only of blanks and mask characters, such as "   .   .   -  ", counts as missing,
    // as does null. One other character is enough to pass: the check digits are not verified here.
    if (cpf.find_first_not_of(" .-/") == std::string::npos)
        throw EDadosInvalidos("O cadastro do autônomo " + std::to_string(s.CodTer) + " (" + t.rows[0][0].AsString() +
                              ") está incompleto: falta o CPF, que soma o INSS e o IRRF do mês da pessoa");
    // Payment on the day of the service itself is accepted; only an earlier date is refused.
    if (s.DataPag < s.DataServ)
        throw EDadosInvalidos("O pagamento (" + Dia(s.DataPag) + ") é anterior à data do serviço (" + Dia(s.DataServ) +
                              ")");
    if (s.Valor <= Currency())
        throw EDadosInvalidos("O valor do serviço deve ser maior que zero");
    // Both limits are accepted: 0 for a service without ISS, and 100.
    if (s.PercIss < Currency() || s.PercIss > Currency::FromUnits(100))
        throw EDadosInvalidos("A alíquota do ISS deve estar entre 0 e 100 %");
}

namespace {

// Writes the service row under the code it is given, with no check of its own, so
// ConfereNovoServico must have run. The reference is year * 100 + month of the service date, not
// of the payment: a service of 15/03/2024 paid in April gets 202403. A cost centre of 0 or less
// and an empty document are stored as null.
void InsereServico(const TNovoServico &s, int cod) {
    ConexaoAtual()->Execute(
        "insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODCENTRO, BDREFSERV, BDDATASERV, "
        "BDDATAPAGSERV, BDVALORSERV, BDPERCISS, BDNRDOC, BDLANNOVO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "'TRUE')",
        {Variant(s.CodEmp), Variant(s.CodTer), Variant(cod), s.CodCentro > 0 ? Variant(s.CodCentro) : Variant(),
         Variant(s.DataServ.Year() * 100 + s.DataServ.Month()), Variant(s.DataServ), Variant(s.DataPag),
         Variant(s.Valor), Variant(s.PercIss), s.Documento.empty() ? Variant() : Variant(s.Documento)});
}

} // namespace

int RegistraServico(const TNovoServico &s) {
    ConfereNovoServico(s);
    // Codes are counted per company and worker: the first service gets 1, and a worker whose
    // highest code is 7 gets 8. The coalesce turns the null maximum of a worker without services
    // into 0. An aggregate without grouping gives one row even then, so at(0) finds it.
    const int cod = ConexaoAtual()
                        ->Query("select coalesce(max(BDCODSERV), 0) + 1 from QRH_BASE_TSERVTERC where BDCODEMP = ? "
                                "and BDCODTER = ?",
                                {Variant(s.CodEmp), Variant(s.CodTer)})
                        .rows.at(0)
                        .at(0)
                        .AsInteger();
    InsereServico(s, cod);
    return cod;
}

// Gets its figures by really inserting the service and running the normal calculation on it inside
// a private transaction, which is then rolled back. The result is held by value and so outlives
// the rollback.
TServicoCalculado SimulaServico(const TNovoServico &s, std::vector<std::string> &prScript) {
    ConfereNovoServico(s);
    TConexao &con = *ConexaoAtual();
    // The rollback below ends the whole transaction, so inside a caller's transaction it would
    // also throw away the caller's pending work.
    if (con.InTransaction())
        throw EInternalError("SimulaServico numa transação aberta: a simulação desfaz a sua");
    // RegistraServico hands out codes from 1 up, so 0 is normally free. A row already stored under
    // 0 would be mixed up with the simulated one, hence the refusal before anything is inserted.
    if (!con.Query("select 1 from QRH_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = 0",
                   {Variant(s.CodEmp), Variant(s.CodTer)})
             .rows.empty())
        throw EDadosInvalidos("O autônomo " + std::to_string(s.CodTer) +
                              " tem um serviço de código 0 cadastrado: a simulação usa esse código");
    // The service stands as code 0, the code of a launch not yet registered, for its calculation only.
    con.StartTransaction();
    try {
        InsereServico(s, 0);
        TCalculoServicoAutonomo calc;
        TServicoCalculado r = calc.CalculaLancamento(s.CodEmp, s.CodTer, prScript);
        con.Rollback();
        return r;
    } catch (...) {
        // The exception may come from the rollback itself or after the transaction has ended, so
        // it is rolled back only if still open; the original error then goes on to the caller.
        if (con.InTransaction())
            con.Rollback();
        throw;
    }
}

namespace {
//! The company's services of the month (of the workers given; all when empty) that prCalc selects, in the
//! order they are taxed; with their stored calculations loaded (prRecalcular: every one is to calculate).
std::vector<TChaveServico> SelecionaDoMes(TCalculoServicoAutonomo &prCalc, int prEmp, int prRef,
                                          const std::vector<int> &prTerceiros, bool prRecalcular) {
    TCondicoesAutonomo condicoes;
    condicoes.CodEmp = prEmp;
    condicoes.Terceiros = prTerceiros;
    std::vector<TChaveServico> r;
    // The calculator is the caller's and keeps what it loads in this selection, which is why the
    // run passes the same object it calculates with afterwards. Only the keys are copied out.
    for (const auto &s : prCalc.SelecionaServicos(condicoes, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef), prRecalcular))
        r.push_back({s.CodEmp, s.CodTer, s.CodServ});
    return r;
}
} // namespace

// Passing true for the recalculation makes the selection list services already stored too. The
// calculator is used for this list alone and then dropped.
std::vector<TChaveServico> ServicosDoMes(int prEmp, int prRef, const std::vector<int> &prTerceiros) {
    TCalculoServicoAutonomo calc;
    return SelecionaDoMes(calc, prEmp, prRef, prTerceiros, true);
}

// Walks the selected keys in taxation order, which matters because each stored service updates the
// bases used for the next. A service ends up in one of three places: counted in JaGravados, listed
// in Falhas with a reason, or moved to Calculados once its batch is closed. Errors other than
// EDadosInvalidos and EDatabaseError end the run.
TRunAutonomos CalculaServicosDoMes(int prEmp, int prRef, const std::vector<int> &prTerceiros, bool prRecalcular,
                                   const std::function<void(int, int)> &prProgresso, int prServicosPorTransacao) {
    TRunAutonomos run;
    TConexao &con = *ConexaoAtual();
    TCalculoServicoAutonomo calc;
    // The month's services with their stored calculations, selected once for the run.
    const std::vector<TChaveServico> servicos = SelecionaDoMes(calc, prEmp, prRef, prTerceiros, prRecalcular);
    // In a caller's transaction everything is the caller's: nothing is committed and the expenses wait for it.
    const bool propria = !con.InTransaction();
    // Zero or a negative size would make no sensible batch, so it becomes one service per
    // transaction.
    const int porTransacao = std::max(1, prServicosPorTransacao);
    std::vector<TServicoCalculado> doLote; // stored in the open transaction, not yet committed
    // Ends the calculator's selection on every way out, exceptions included. It is declared after
    // calc, so it is destroyed first and its reference is still valid then.
    struct Encerra {
        TCalculoServicoAutonomo &c;
        ~Encerra() { c.EncerraSelecao(); }
    } encerra{calc};
    // The batch's services are kept when its commit goes through; else none of them is (each is reported).
    auto fechaLote = [&]() {
        // In a caller's transaction the services are reported as calculated without a commit, and
        // EntregaDespesas is not called, since the caller may still roll back.
        if (!propria) {
            for (TServicoCalculado &s : doLote)
                run.Calculados.push_back(std::move(s));
            doLote.clear();
            return;
        }
        // No transaction is open when nothing was attempted since the last commit. With 100
        // services stored in batches of 50, the second commit happens inside the loop and the
        // closing call after it returns here.
        if (!con.InTransaction())
            return;
        // After a failed commit none of the batch is in the database, so each of its services
        // moves to Falhas with the same reason, and the pending expenses are dropped so that they
        // are not delivered for services that do not exist. The run then goes on with the next
        // batch.
        try {
            con.Commit();
        } catch (const EDatabaseError &e) {
            if (con.InTransaction())
                con.Rollback();
            calc.DescartaDespesas();
            // What the run kept in memory of them went with them: the months are read again.
            calc.IniciaSelecao();
            for (const TServicoCalculado &s : doLote)
                run.Falhas.push_back(
                    {{s.CodEmp, s.CodTer, s.CodServ}, std::string("Serviço não gravado: ") + e.what()});
            doLote.clear();
            return;
        }
        // The expenses and write-offs of the services now stored, and only after their commit.
        calc.EntregaDespesas();
        for (TServicoCalculado &s : doLote)
            run.Calculados.push_back(std::move(s));
        doLote.clear();
    };
    try {
        int feitos = 0;
        for (const TChaveServico &k : servicos) {
            // The calculator answers from the selection whether the service still has to be
            // calculated; one that does not is only counted, and opens no transaction.
            if (!calc.Calculo().ServicoACalcular(k.CodEmp, k.CodTer, k.CodServ)) {
                ++run.JaGravados;
            } else {
                // The transaction is opened only when a service needs it, and so again for the
                // first one after each commit.
                if (propria && !con.InTransaction())
                    con.StartTransaction();
                // A service whose calculation or store fails is undone alone; the batch's others stay.
                con.Savepoint("SERVICO_DO_MES");
                try {
                    // The order matters: the bases in memory take the service in only after its
                    // store succeeded and its savepoint was released. A failed service therefore
                    // does not raise the bases of the person's next one.
                    TServicoCalculado s = calc.CalculaEGrava(k.CodEmp, k.CodTer, k.CodServ);
                    con.ReleaseSavepoint("SERVICO_DO_MES");
                    calc.AtualizaBases(s);
                    doLote.push_back(std::move(s));
                } catch (const EDadosInvalidos &e) {
                    // Rolling back to a savepoint leaves it in place, so it is also released
                    // before the next service sets one of the same name.
                    con.RollbackToSavepoint("SERVICO_DO_MES");
                    con.ReleaseSavepoint("SERVICO_DO_MES");
                    run.Falhas.push_back({k, e.what()});
                } catch (const EDatabaseError &e) {
                    con.RollbackToSavepoint("SERVICO_DO_MES");
                    con.ReleaseSavepoint("SERVICO_DO_MES");
                    run.Falhas.push_back({k, std::string("Serviço não gravado: ") + e.what()});
                }
                // Only stored services fill a batch. With a size of 50 and 3 failures among them,
                // the commit comes after 53 attempts.
                if (static_cast<int>(doLote.size()) >= porTransacao)
                    fechaLote();
            }
            if (prProgresso)
                prProgresso(++feitos, static_cast<int>(servicos.size()));
        }
        fechaLote();
        // A batch whose services all failed leaves an empty transaction open.
        if (propria && con.InTransaction())
            con.Commit();
    } catch (...) {
        // An error the run cannot go on from (the database gone): the open batch is undone.
        calc.DescartaDespesas();
        // Only the open batch is undone; batches committed earlier stay stored, although the
        // exception means the caller gets no TRunAutonomos. A caller's transaction is left open
        // for the caller to end.
        if (propria && con.InTransaction())
            con.Rollback();
        throw;
    }
    return run;
}

namespace {

//! The stored services of the company in the days read (of the workers given), as a select's joins and
//! conditions: company, first and last day are bound.
std::string ServicosGravadosDe(const std::vector<int> &prTerceiros) {
    // The text starts at " from", so each reader puts its own select list in front, and it ends
    // inside the where, so more conditions can follow with " and". The joins are inner: a
    // calculation shows up only while its worker and its service row exist. EmpresaEDiasDoMes
    // gives the three values in the order of the placeholders.
    std::string sql = " from QRHF_BASE_CALC_TERC c join TTERCEIRO t on t.BDCODTER = c.BDCODTER join "
                      "QRH_BASE_TSERVTERC s on s.BDCODEMP = c.BDCODEMP and s.BDCODTER = c.BDCODTER and s.BDCODSERV = "
                      "c.BDCODSERV where c.BDCODEMP = ? and c.BDDATASERV between ? and ?";
    if (!prTerceiros.empty())
        sql += " and c.BDCODTER in (" + ListaSql(prTerceiros) + ")";
    return sql;
}

//! The values ServicosGravadosDe binds: the company and the first and last day of the month.
std::vector<Variant> EmpresaEDiasDoMes(int prEmp, int prRef) {
    // The reference is year * 100 + month: 202402 splits into 2024 and 2, giving 01/02/2024 to
    // 29/02/2024. "Between" includes both days.
    const int ano = prRef / 100, mes = prRef % 100;
    return {Variant(prEmp), Variant(TDateTime::EncodeDate(ano, mes, 1)),
            Variant(TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes)))};
}

//! The order the month taxes its services in: by date, hour (none first), service and worker, a total order
//! (a worker's service codes are his own).
const char *const OrdemDosServicos = " order by c.BDDATASERV, s.BDHORASERV nulls first, c.BDCODSERV, c.BDCODTER";

//! Where a page of services ended: the order's columns of its last service. The hour is compared as its
//! text, whose fixed width ("HH:MM:SS.ssss") sorts as the hours do.
struct TFimDaPagina {
    TDateTime Data;
    // Empty when the service has no hour; DepoisDe needs to tell this apart from any real hour,
    // because null hours sort first.
    std::optional<std::string> Hora;
    int CodServ = 0, CodTer = 0;
};

//! The condition of the services after prFim in the order, with its bound values.
std::string DepoisDe(const TFimDaPagina &prFim, std::vector<Variant> &prValores) {
    // Values are pushed in the order their placeholders stand in the final text: date twice, hour
    // twice if there is one, then service, service, worker. Changing the nesting means changing
    // this order too. After a page ending on 10/03 at 08:00 with service 4 of worker 12, the next
    // one starts at service 4 of worker 13, else at a higher service code, a later hour or a later
    // date.
    prValores.push_back(Variant(prFim.Data));
    prValores.push_back(Variant(prFim.Data));
    std::string resto = "c.BDCODSERV > ? or (c.BDCODSERV = ? and c.BDCODTER > ?)";
    if (prFim.Hora) {
        prValores.push_back(Variant(*prFim.Hora));
        prValores.push_back(Variant(*prFim.Hora));
        resto = "cast(s.BDHORASERV as varchar(13)) > ? or (cast(s.BDHORASERV as varchar(13)) = ? and (" + resto + "))";
    } else {
        // With nulls first, each service of that date that has an hour comes after one without.
        // Comparing with a null hour would never be true in SQL, so this case needs its own
        // condition.
        resto = "s.BDHORASERV is not null or " + resto;
    }
    for (int v : {prFim.CodServ, prFim.CodServ, prFim.CodTer})
        prValores.push_back(Variant(v));
    return " and (c.BDDATASERV > ? or (c.BDDATASERV = ? and (" + resto + ")))";
}

//! A column of the tax-book item of the service's link (c: the stored calculation), looked up from the link: a
//! join of the two tables would read every item of the company's tax book for each service.
std::string LivroDoServico(const char *prColuna) {
    // The exists passes over links whose tax-book item is gone, so that "first 1" settles on a
    // link that has one; without any, the column comes back null. The column asked for must use
    // the alias ef, and the surrounding query must name the calculation c.
    const std::string item = "from QEF_EMP_TMOVSERITENS ef where ef.BDCODEMP = tol.BDCODEMP and ef.BDCHAVE = "
                             "tol.BDCHAVEEF and ef.BDORDEM = tol.BDORDEMEF";
    return std::string("(select first 1 (select ") + prColuna + " " + item +
           ") from TOL_QEF_EMP_TSERAUTOFOLHA tol where tol.BDCODEMP = c.BDCODEMP and tol.BDCODTERRH = c.BDCODTER and "
           "tol.BDCHAVERH = c.BDCODSERV and exists (select 1 " +
           item + "))";
}

} // namespace

// Reads page by page, each query starting after the last key of the one before instead of skipping
// rows by count. Nothing is kept between pages except that key. The service handed to prVisita
// lives only for that call, so a visitor that wants it later must copy it.
void PercorreServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros,
                              const std::function<void(const TServicoCalculado &)> &prVisita, int prPagina) {
    const int pagina = std::max(prPagina, 1);
    TConexao &con = *ConexaoAtual();
    const std::string de = ServicosGravadosDe(prTerceiros);
    // A page's services are chosen in order by their keys alone; their columns (and the tax book's and the
    // class's look-ups) are read for those only.
    const std::string colunas =
        "select c.BDCODEMP, c.BDCODTER, c.BDCODSERV, t.BDNOMTER, t.BDCPFTER, c.BDDATASERV, c.BDDATAPAGSERV, "
        "s.BDVALORSERV, c.BDCREDITOSERV, c.BDDEBITOSERV, c.BDBINSSCALC, c.BDBASEINSS, c.BDVALORINSS, c.BDFAIXAINSS, "
        "c.BDBASEINSSNMVNOVO, c.BDVALORINSSNMVNOVO, c.BDBASEIR, c.BDBASEIRCALC, c.BDVALORDEP, c.BDVALORIR, "
        "c.BDFAIXAIR, c.BDTIPODEDUCAOFOLHA, c.BDVALORDESCONTOSIMPLIFICADO, c.BDVALORRED, c.BDLIQUIDO, "
        "c.BDREFINSSSERV, c.BDREFIRSERV, s.BDNRDOC, coalesce(s.BDPERCISS, 0), "
        "(select first 1 tol.BDCHAVEEF from TOL_QEF_EMP_TSERAUTOFOLHA tol where tol.BDCODEMP = c.BDCODEMP and "
        "tol.BDCODTERRH = c.BDCODTER and tol.BDCHAVERH = c.BDCODSERV), " +
        LivroDoServico("ef.BDCODNAT") + ", " + LivroDoServico("ef.BDBCISSSER") +
        ", "
        "(select coalesce(cla.BDGRUPOCLA, 0) from TTERCEIRO_RH rh join QRH_BASE_TCLASSE cla on cla.BDCODCLA = "
        "rh.BDCODCLA where rh.BDCODTER = c.BDCODTER), s.BDDATACONTABILIZACAO, "
        "cast(s.BDHORASERV as varchar(13)) "
        "from (select first " +
        std::to_string(pagina) + " c.BDCODEMP, c.BDCODTER, c.BDCODSERV" + de;
    // Closes the inner select of keys and joins the full rows to it. The order is given again
    // because a join does not keep the order of its inner select, and the last row must be the
    // true end of the page.
    const std::string juncao =
        ") k join QRHF_BASE_CALC_TERC c on c.BDCODEMP = k.BDCODEMP and c.BDCODTER = k.BDCODTER and c.BDCODSERV = "
        "k.BDCODSERV join TTERCEIRO t on t.BDCODTER = c.BDCODTER join QRH_BASE_TSERVTERC s on s.BDCODEMP = "
        "c.BDCODEMP and s.BDCODTER = c.BDCODTER and s.BDCODSERV = c.BDCODSERV" +
        std::string(OrdemDosServicos);
    const std::unique_ptr<TVerbasCalculoAutonomoMGR> verbas = TVerbasCalculoAutonomoMGR::CreateMgr(nullptr, false);
    std::optional<TFimDaPagina> depois;
    for (;;) {
        // Built anew for each page, because DepoisDe appends the values of that page's starting
        // point. The column list has no placeholders, so company and days are bound first.
        std::vector<Variant> valores = EmpresaEDiasDoMes(prEmp, prRef);
        const std::string sql =
            colunas + (depois ? DepoisDe(*depois, valores) : std::string()) + OrdemDosServicos + juncao;
        const TQueryResult lidos = con.Query(sql, valores);
        // The positions follow the select list in colunas, so a column added in the middle shifts
        // all those after it. Position 34, the hour as text, is not part of the service; it only
        // serves to mark the end of the page.
        for (const auto &row : lidos.rows) {
            TServicoCalculado s;
            s.CodEmp = row[0].AsInteger();
            s.CodTer = row[1].AsInteger();
            s.CodServ = row[2].AsInteger();
            s.Nome = row[3].AsString();
            s.Cpf = row[4].IsNull() ? "" : row[4].AsString();
            s.DataServ = row[5].AsDateTime();
            s.DataPag = row[6].AsDateTime();
            s.Valor = row[7].AsCurrency();
            s.Proventos = row[8].AsCurrency();
            s.Descontos = row[9].AsCurrency();
            s.BaseInssServico = row[10].AsCurrency();
            s.BaseInss = row[11].AsCurrency();
            s.Inss = row[12].AsCurrency();
            s.AliqInss = row[13].AsCurrency();
            s.BaseInssOutros = row[14].AsCurrency();
            s.InssOutros = row[15].AsCurrency();
            s.BaseIrrf = row[16].AsCurrency();
            s.BaseIrrfCalculo = row[17].AsCurrency();
            s.DeducaoDependentes = row[18].AsCurrency();
            s.Irrf = row[19].AsCurrency();
            s.AliqIr = row[20].AsCurrency();
            s.TipoDeducao = row[21].AsInteger();
            s.DescontoSimplificado = row[22].AsCurrency();
            s.Reducao = row[23].AsCurrency();
            s.Liquido = row[24].AsCurrency();
            s.RefInss = row[25].AsInteger();
            s.RefIr = row[26].AsInteger();
            s.Documento = row[27].IsNull() ? "" : row[27].AsString();
            s.PercIss = row[28].AsCurrency();
            // The look-ups give null for a service without a tax-book link or a class, which
            // becomes 0, empty text or a zero amount.
            s.ChaveLivro = row[29].IsNull() ? 0 : row[29].AsInteger();
            s.Natureza = row[30].IsNull() ? "" : row[30].AsString();
            s.BaseIss = row[31].IsNull() ? Currency() : row[31].AsCurrency();
            s.Classe = row[32].IsNull() ? 0 : row[32].AsInteger();
            s.DataContab = row[33].IsNull() ? TDateTime() : row[33].AsDateTime();
            verbas->Select_Verbas_CalcInd(s.CodEmp, s.CodTer, s.CodServ);
            for (verbas->First(); !verbas->Eof(); verbas->Next()) {
                TItemServicoAutonomo it;
                it.Verba = verbas->GetCODVER();
                it.Descricao = verbas->FN("BDDESCVER").AsString();
                it.Classificacao = verbas->FN("BDCLAVER").IsNull() ? "" : verbas->FN("BDCLAVER").AsString();
                // The register's kind of the month (2 and 3 are the informative other earnings and deductions),
                // as it was paid.
                it.Tipo = verbas->FN("BDTIPOCODVER").IsNull() ? 0 : verbas->FN("BDTIPOCODVER").AsInteger();
                it.Referencia = verbas->GetREFERENCIA();
                it.Valor = verbas->GetVALOR();
                it.Origem = verbas->GetORVERBATERC();
                it.IgnForRef = verbas->GetIGNFORREF_Bool();
                it.IgnForVal = verbas->GetIGNFORVAL_Bool();
                // These three withholdings have no column in the select above, so they are taken
                // from the items by classification. The item still goes into Itens like the
                // others.
                if (it.Classificacao == "9.010.0.9")
                    s.Sest = it.Valor;
                else if (it.Classificacao == "9.010.0.A")
                    s.Senat = it.Valor;
                else if (it.Classificacao == "9.010.2.0")
                    s.Iss = it.Valor;
                s.Itens.push_back(it);
            }
            prVisita(s);
        }
        // A page that is not full is the last. A month of exactly 1000 services read by 500 takes
        // a third query, which finds nothing and ends here, so back() below is not called on an
        // empty result.
        if (lidos.rows.size() < static_cast<size_t>(pagina))
            return;
        const auto &ultimo = lidos.rows.back();
        depois = TFimDaPagina{ultimo[5].AsDateTime(),
                              ultimo[34].IsNull() ? std::nullopt : std::optional<std::string>(ultimo[34].AsString()),
                              ultimo[2].AsInteger(), ultimo[1].AsInteger()};
    }
}

// Copies each visited service, so the whole month is held in memory at once.
std::vector<TServicoCalculado> LeServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros) {
    std::vector<TServicoCalculado> lidos;
    PercorreServicosGravados(prEmp, prRef, prTerceiros, [&](const TServicoCalculado &s) { lidos.push_back(s); });
    return lidos;
}

std::vector<TChaveServico> ChavesServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros) {
    std::vector<TChaveServico> r;
    for (const auto &row :
         ConexaoAtual()
             ->Query("select c.BDCODEMP, c.BDCODTER, c.BDCODSERV" + ServicosGravadosDe(prTerceiros) + OrdemDosServicos,
                     EmpresaEDiasDoMes(prEmp, prRef))
             .rows)
        r.push_back({row[0].AsInteger(), row[1].AsInteger(), row[2].AsInteger()});
    return r;
}

int ContaServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros) {
    return ConexaoAtual()
        ->Query("select count(*)" + ServicosGravadosDe(prTerceiros), EmpresaEDiasDoMes(prEmp, prRef))
        .rows.at(0)
        .at(0)
        .AsInteger();
}

// The position offered to emplace is that of the entry about to be added; for a worker already
// known, emplace changes nothing and gives back his old position. Services of workers 12, 7 and 12
// land in positions 0, 1 and 0.
void TSomasPorPessoa::Soma(const TServicoCalculado &s) {
    auto [it, novo] = FPosicao.emplace(s.CodTer, FSomas.size());
    if (novo) {
        TSomasDoMes m;
        m.CodTer = s.CodTer;
        m.Nome = s.Nome;
        FSomas.push_back(m);
    }
    // Taken only after the push_back, which may move the vector's contents; for the same reason
    // the map holds positions and not pointers.
    TSomasDoMes &m = FSomas[it->second];
    ++m.Servicos;
    m.Valor += s.Valor;
    m.BaseInss += s.BaseInss;
    m.Inss += s.Inss;
    m.BaseIrrf += s.BaseIrrf;
    m.Irrf += s.Irrf;
    m.Sest += s.Sest;
    m.Senat += s.Senat;
    m.Iss += s.Iss;
    m.Liquido += s.Liquido;
}

void GravaVerbaTerceiro(int prTer, int prVerba, bool prIncluir, TDateTime prDe, TDateTime prAte,
                        const std::string &prFormula) {
    TConexao &con = *ConexaoAtual();
    if (NomeDoTerceiro(prTer).empty())
        throw EDadosInvalidos("O autônomo " + std::to_string(prTer) + " não está cadastrado");
    TEdit_Verba_Search verba;
    verba.SetCodigo(prVerba);
    if (!verba.Cadastrada())
        throw EDadosInvalidos("A verba " + std::to_string(prVerba) + " não existe");
    // An end date whose Days() is 0 means open-ended and is exempt from the comparison. An end on
    // the starting day is accepted.
    if (prAte.Days() != 0 && prAte < prDe)
        throw EDadosInvalidos("O fim da vigência (" + Dia(prAte) + ") é anterior ao início (" + Dia(prDe) + ")");
    const std::string tabela = prIncluir ? "QRHF_BASE_TVSTER" : "QRHF_BASE_TVNTER";
    // A row of the same worker, item and start is the one edited: it keeps its key.
    int k = prIncluir ? TLancamentoVerbasSimAutonomosMGR().ExisteRegistro(prDe.Day(), prDe.Month(), prDe.Year(),
                                                                          prVerba, prTer, 0)
                      : TLancamentoVerbasNaoAutonomosMGR().ExisteRegistro(prDe.Day(), prDe.Month(), prDe.Year(),
                                                                          prVerba, prTer, 0);
    // A key of 0 means that no such row exists, and a new key is drawn from the generator of the
    // list concerned. Otherwise the old row is deleted and the insert below reuses its key.
    if (k != 0)
        con.Execute("delete from " + tabela + " where BDCHAVE = ?", {Variant(k)});
    else
        k = static_cast<int>(con.GenId(prIncluir ? "GEN_QRHF_BASE_TVSTER" : "GEN_QRHF_BASE_TVNTER"));
    const bool aberto = prAte.Days() == 0;
    // An open end is stored as 31/12/9999. The two tables differ in their last column, so
    // prFormula goes to BDFORMULAVALOR in the include list and to BDDESCCONDTER in the exclude
    // list, as null when empty.
    con.Execute("insert into " + tabela +
                    " (BDCHAVE, BDCODTER, BDCODVER, BDANOINI, BDMESINI, BDDIAINI, BDANOFIM, "
                    "BDMESFIM, BDDIAFIM, " +
                    (prIncluir ? "BDFORMULAVALOR" : "BDDESCCONDTER") + ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {Variant(k), Variant(prTer), Variant(prVerba), Variant(prDe.Year()), Variant(prDe.Month()),
                 Variant(prDe.Day()), Variant(aberto ? 9999 : prAte.Year()), Variant(aberto ? 12 : prAte.Month()),
                 Variant(aberto ? 31 : prAte.Day()), prFormula.empty() ? Variant() : Variant(prFormula)});
}

std::vector<TVerbaTerceiroConsulta> ConsultaVerbasTerceiro(int prTer) {
    if (NomeDoTerceiro(prTer).empty())
        throw EDadosInvalidos("O autônomo " + std::to_string(prTer) + " não está cadastrado");
    // The worker as the key edit's master edit of the launch screens.
    TEdit_ColCon terceiro;
    terceiro.SetSelecao({prTer});
    std::vector<TVerbaTerceiroConsulta> r;
    // A generic lambda, because the two managers are separate types that share the same accessor
    // names. Calling it for the include list first fixes the order of the result.
    auto le = [&r, &terceiro](auto &mgr, bool prIncluida) {
        mgr.getConsulta(&terceiro);
        for (mgr.First(); !mgr.Eof(); mgr.Next())
            r.push_back({prIncluida, mgr.GetCHAVE(), mgr.GetCODVER(), mgr.FN("BDDESCVER").AsString(), mgr.GetANOINI(),
                         mgr.GetMESINI(), mgr.GetDIAINI(), mgr.GetANOFIM(), mgr.GetMESFIM(), mgr.GetDIAFIM()});
    };
    TLancamentoVerbasSimAutonomosMGR sim;
    TLancamentoVerbasNaoAutonomosMGR nao;
    le(sim, true);
    le(nao, false);
    return r;
}

void GravaVerbaServico(int prEmp, int prTer, int prServ, int prVerba, Currency prReferencia, Currency prValor) {
    TConexao &con = *ConexaoAtual();
    if (con.Query("select 1 from QRH_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                  {Variant(prEmp), Variant(prTer), Variant(prServ)})
            .rows.empty())
        throw EDadosInvalidos("O serviço " + std::to_string(prServ) + " do autônomo " + std::to_string(prTer) +
                              " não está cadastrado na empresa " + std::to_string(prEmp));
    if (con.Query("select 1 from QRH_BASE_TVERBAS where BDCODVER = ?", {Variant(prVerba)}).rows.empty())
        throw EDadosInvalidos("A verba " + std::to_string(prVerba) + " não existe");
    // Launching the same item again for the service overwrites its row instead of adding a second.
    // A figure of zero counts as not given: reference 0 with value 150 stores BDIGNFORREF as FALSE
    // and BDIGNFORVAL as TRUE.
    con.Execute("update or insert into QRH_BASE_TPLA_TSERV (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, "
                "BDVALOR, BDIGNFORREF, BDIGNFORVAL) values (?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODTER, "
                "BDCODSERV, BDCODVER)",
                {Variant(prEmp), Variant(prTer), Variant(prServ), Variant(prVerba), Variant(prReferencia),
                 Variant(prValor), Variant(prReferencia.IsZero() ? "FALSE" : "TRUE"),
                 Variant(prValor.IsZero() ? "FALSE" : "TRUE")});
}

} // namespace folha
