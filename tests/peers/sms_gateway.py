"""The SMS gateway peer of the SMS tests: an http.server on 127.0.0.1 (a free port).

Usage: sms_gateway.py LOG --seed S --mult M --add A [--answers A1,A2,...] [--message TEXT]
                      [--proxy-auth USER:PASSWORD]

It prints "READY <port>" once listening. Each POST's body is "xml=" and a scrambled document;
the peer unscrambles it and logs to LOG (UTF-8, tab-separated fields), for each request:
  REQUETE path version user-agent accept content-type cookie proxy(ok|refused|-) declaration
  ATTRIBUT name value          (the root's attributes, in their order)
  SMS identifier number text   (each SMS element)
  ERREUR text                  (a body that did not read)
The n-th request is answered by the n-th item of --answers (the last one repeats):
  0..4, or any text  an answer document whose REPONSE holds it (with MESSAGE when given)
  noxml              a plain text without the "xml=" prefix
  notxml             "xml=" and a scrambled text that is not XML
  close              the connection closed without any answer
  reset              the connection reset (RST) without any answer
  stall              no answer for 60 s (the client's time limit passes first)
  http500            an HTTP 500 error
  http400            an HTTP 400 error
With --proxy-auth the peer acts as the proxy: a request without that Basic Proxy-Authorization
is answered 407 (and logged with "proxy_refused"). It runs until SIGTERM.
"""
import argparse
import base64
import socket
import struct
import sys
import threading
import time
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def scramble(data, seed, mult, add, forward):
    value = seed
    out = bytearray()
    for b in data:
        o = b ^ (value >> 8)
        out.append(o)
        value = ((value + (o if forward else b)) * mult + add) & 0xFFFF
    return bytes(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--mult", type=int, required=True)
    parser.add_argument("--add", type=int, required=True)
    parser.add_argument("--answers", default="0")
    parser.add_argument("--message", default="")
    parser.add_argument("--proxy-auth", default="")
    args = parser.parse_args()
    answers = args.answers.split(",")
    log = open(args.log, "a", encoding="utf-8", buffering=1)
    lock = threading.Lock()
    counter = [0]

    def keys(data, forward):
        return scramble(data, args.seed, args.mult, args.add, forward)

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *a):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            proxy = "-"
            if args.proxy_auth:
                expected = "Basic " + base64.b64encode(args.proxy_auth.encode()).decode()
                proxy = "ok" if self.headers.get("Proxy-Authorization", "") == expected else "refused"
            lines = []
            declaration = ""
            if body.startswith(b"xml="):
                text = keys(body[4:], False)
                try:
                    declaration = text[: text.index(b"?>") + 2].decode("latin-1")
                    root = ET.fromstring(text)
                    lines += ["ATTRIBUT\t%s\t%s" % item for item in root.attrib.items()]
                    lines += ["SMS\t%s\t%s\t%s" % (s.get("KVSMID"), s.get("TEL"), s.text or "") for s in root.findall("SMS")]
                except Exception as e:  # the test sees what went wrong
                    lines.append("ERREUR\t%s" % e)
            else:
                lines.append("ERREUR\tno xml= prefix")
            head = "\t".join(["REQUETE", self.path, self.request_version, self.headers.get("User-Agent", ""),
                              self.headers.get("Accept", ""), self.headers.get("Content-Type", ""),
                              self.headers.get("Cookie", ""), proxy, declaration])
            with lock:
                index = counter[0]
                counter[0] += 1
                log.write("\n".join([head] + lines) + "\n")
            if proxy == "refused":
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="peer"')
                self.end_headers()
                return
            answer = answers[min(index, len(answers) - 1)]
            if answer == "close":
                self.close_connection = True
                return
            if answer == "reset":
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.connection.close()
                self.close_connection = True
                return
            if answer == "stall":
                time.sleep(60)
                self.close_connection = True
                return
            if answer in ("http500", "http400"):
                self.send_error(int(answer[4:]))
                return
            if answer == "noxml":
                payload = b"<?xml version=\"1.0\"?><YSMS VERSION=\"2.0\"><REPONSE>0</REPONSE></YSMS>"
            elif answer == "notxml":
                payload = b"xml=" + keys(b"Service indisponible", True)
            else:
                message = ""
                if args.message:
                    message = "<MESSAGE>%s</MESSAGE>" % args.message
                document = '<?xml version="1.0" encoding="ISO-8859-1"?><YSMS VERSION="2.0">%s<REPONSE>%s</REPONSE></YSMS>' % (
                    message, answer)
                payload = b"xml=" + keys(document.encode("latin-1"), True)
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            self.wfile.write(payload)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("READY %d" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
