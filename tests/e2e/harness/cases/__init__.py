"""Every case of the suite; importing the package registers them in this order."""

from . import startup  # noqa: F401
from . import playback  # noqa: F401
from . import seek  # noqa: F401
from . import scene  # noqa: F401
from . import window  # noqa: F401
from . import shutdown  # noqa: F401
from . import player  # noqa: F401
from . import volume  # noqa: F401
from . import dense  # noqa: F401
from . import keys  # noqa: F401
from . import installed  # noqa: F401
from . import soak  # noqa: F401
from . import viewer3d  # noqa: F401
from . import lifecycle  # noqa: F401
from . import video_window  # noqa: F401
from . import one_toolbar  # noqa: F401
from . import drops  # noqa: F401
from . import placement  # noqa: F401
from . import tool_windows  # noqa: F401
from . import launcher  # noqa: F401
from . import queue  # noqa: F401
from . import session_doors  # noqa: F401
from . import command_line  # noqa: F401
from . import fitting  # noqa: F401
from . import closing  # noqa: F401
from . import window_place  # noqa: F401
