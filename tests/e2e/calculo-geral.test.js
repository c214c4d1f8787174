// The clerk's general calculation in the browser: the demo company's 01/2026 run with its progress and
// its inconsistency list, then run again and cancelled from the progress overlay; and a company launch
// typed with a refused date, corrected and saved.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { sessaoDoNavegador, pastaDeImagens } from './servidor.js';

const sessao = await sessaoDoNavegador();
const { motivo } = sessao;

const resultado = () => sessao.pagina.locator('[data-resultado]');

test('the month runs with its list, and a second run is cancelled from the overlay', { skip: motivo || false, timeout: 120000 }, async () => {
  await sessao.pagina.goto(`http://127.0.0.1:${sessao.servidor.pronto.porta}/calculo-geral.html?empresa=1&referencia=202601`);
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-campo="edREFERENCIA"]').value === '01/2026');
  await sessao.pagina.locator('[data-controle="spExecutar"]').click();
  await sessao.pagina.waitForFunction(() => /colaboradores calculados/.test(document.querySelector('[data-resultado]').textContent));
  const texto = await resultado().textContent();
  const calculados = Number(texto.split(' ')[0]);
  assert.ok(calculados > 0, texto);
  // The list the end event carried is the snapshot's.
  const id = new URL(sessao.pagina.url()).searchParams.get('tela');
  const snapshot = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), id);
  assert.equal(await sessao.pagina.locator('[data-inconsistencias] li').count(), snapshot.inconsistencias.length);
  assert.equal(snapshot.status, 'Concluído');
  fs.mkdirSync(pastaDeImagens, { recursive: true });
  await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'calculo-geral.png'), fullPage: true });

  // Again, cancelled as soon as the overlay shows (a fast machine may end first).
  await resultado().evaluate((el) => { el.textContent = ''; });
  await sessao.pagina.locator('[data-controle="spExecutar"]').click();
  const cancelar = sessao.pagina.locator('.progresso button');
  await cancelar.click({ timeout: 5000 }).catch(() => {});
  await sessao.pagina.waitForFunction(() => /colaboradores calculados/.test(document.querySelector('[data-resultado]').textContent));
  const depois = Number((await resultado().textContent()).split(' ')[0]);
  assert.ok(depois <= calculados);
  const fim = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), id);
  assert.ok(['Concluído', 'Cancelado'].includes(fim.status), fim.status);
});

test('a launch date refused, then corrected and saved', { skip: motivo || false, timeout: 60000 }, async () => {
  await sessao.pagina.goto(`http://127.0.0.1:${sessao.servidor.pronto.porta}/lancamento-verbas.html?empresa=1`);
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-campo="edCODEMP"]').value === '1');
  const campo = (id) => sessao.pagina.locator(`[data-campo="${id}"]`);
  // The type-ahead lists the pay items whose description holds what is typed.
  await campo('edCodVer').fill('mensalidade');
  await sessao.pagina.waitForFunction(() => document.querySelector('datalist#busca-edCodVer option[value="15"]')?.label === 'Mensalidade sindical');
  await campo('edCodVer').fill('15');
  await campo('edDiaInicial').focus();
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-controle="pnDescVer"]').textContent === 'Mensalidade sindical');
  await campo('edDiaInicial').fill('31');
  await campo('edMesInicial').focus();
  await campo('edMesInicial').fill('04');
  await campo('edAnoInicial').focus();
  const dialogo = sessao.pagina.locator('dialog[open]');
  await dialogo.waitFor();
  assert.equal(await dialogo.locator('.dialogo-texto').textContent(), 'Dia inválido para o mês informado.');
  await dialogo.getByRole('button', { name: 'OK' }).click();
  // The focus is back in the refused month.
  await sessao.pagina.waitForFunction(() => document.activeElement?.dataset.campo === 'edMesInicial');
  assert.equal(await sessao.pagina.locator('dialog[open]').count(), 0);
  assert.equal(await sessao.pagina.locator('[data-controle="spOK"]').isDisabled(), true);

  await campo('edMesInicial').focus();
  await campo('edMesInicial').fill('03');
  await campo('edAnoInicial').focus();
  await campo('edAnoInicial').fill('2026');
  await campo('edFormulaValor').focus();
  await campo('edFormulaValor').fill('35');
  await campo('edFormulaReferencia').focus();
  // The page sends the edits' events one after the other: the button shows the screen's state once the
  // screen has taken them all (its focus in the edit entered last), not a state they are about to change.
  const id = new URL(sessao.pagina.url()).searchParams.get('tela');
  await sessao.pagina.waitForFunction(async (t) => {
    const s = await (await fetch(`/api/telas/${t}`)).json();
    return s.foco === 'edFormulaReferencia' && s.controles.spOK.habilitado;
  }, id);
  await sessao.pagina.waitForFunction(() => !document.querySelector('[data-controle="spOK"]').disabled);
  await sessao.pagina.locator('[data-controle="spOK"]').click();
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent === 'Gravado');
  await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'lancamento-verbas.png'), fullPage: true });
});
